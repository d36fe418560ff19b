#pragma once
// A coloured, optionally textured rectangle filling its element's box; turned and scaled
// with its transform. With a cornerRadius it draws as a rounded panel. Disabled, it neither
// draws nor takes the pointer.
#include "engine/core/Math.h"
#include "engine/render/TextureStore.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace jobsite {

class UIImage : public Behaviour {
public:
    Color color{1, 1, 1, 1};
    std::string sprite;        // PNG under the content root; empty: plain colour
    bool raycastTarget = true; // takes pointer events (and hides them from what lies below)
    float cornerRadius = 0;    // canvas units; rounded corners when no sprite is set

    // The sprite's texture, loaded on first use after the path changes.
    TextureId spriteTexture();

    void describe(Describe& d) override;

private:
    std::string loadedSprite_;
    TextureId spriteTexture_ = kWhiteTexture;
};

} // namespace jobsite
