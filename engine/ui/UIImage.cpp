/*
 * Resolves an image's sprite path to a texture, going back to the loader only when the path
 * differs from the one last resolved.
 */
#include "engine/ui/UIImage.h"

#include "engine/ui/UiTextures.h"

namespace jobsite {

TextureId UIImage::spriteTexture() {
    if (sprite != loadedSprite_) {
        loadedSprite_ = sprite;
        spriteTexture_ = sprite.empty() ? kWhiteTexture : UiTextures::loadPng(sprite);
    }
    return spriteTexture_;
}

void UIImage::describe(Describe& d) {
    d.field("color", color);
    d.field("sprite", sprite);
    d.field("raycastTarget", raycastTarget);
    d.field("cornerRadius", cornerRadius);
}

} // namespace jobsite
