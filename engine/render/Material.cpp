/*
 * Holds a surface's settings and reads them from content, either from a JSON file or from an
 * object written inline. Both loaders go through readDescribed() and so through describe(), which
 * makes a field listed there available to both. The texture is looked up only when textureId() is
 * called.
 */
#include "engine/render/Material.h"

#include "engine/content/Assets.h"
#include "engine/content/FieldReader.h"
#include "engine/content/Json.h"
#include "engine/core/Errors.h"

#include <algorithm>

namespace jobsite {

void Material::describe(Describe& d) {
    d.field("color", color);
    d.field("emissionColor", emissionColor);
    d.field("keywords", keywords);
    d.field("texture", texture);
    d.field("smoothness", smoothness);
    d.field("metallic", metallic);
}

bool Material::isKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

void Material::enableKeyword(std::string_view keyword) {
    if (!isKeywordEnabled(keyword)) {
        keywords.emplace_back(keyword);
    }
}

void Material::disableKeyword(std::string_view keyword) {
    // Removes repeats too: enableKeyword() adds no duplicates, but a list read from content may
    // have them.
    keywords.erase(std::remove(keywords.begin(), keywords.end(), keyword), keywords.end());
}

TextureId Material::textureId() const {
    // Compares paths, so assigning a new texture takes effect at the next call while an unchanged
    // one is not requested again.
    if (texture != loadedTexture_) {
        loadedTexture_ = texture;
        textureId_ = texture.empty() ? kWhiteTexture : TextureStore::loadPng(texture);
    }
    return textureId_;
}

void Material::registerAssetType() {
    Assets::registerType(
        kAssetType,
        [](const std::string& path) {
            Json json = parseContentJson(Assets::readFile(path), path);
            auto m = std::make_shared<Material>();
            try {
                readDescribed(*m, JsonValue{json});
            } catch (const ContentError& e) {
                // Errors from reading the fields are rethrown with the file's path in front; the
                // inline loader has no path to add.
                throw ContentError(path + ": " + e.what());
            }
            return std::shared_ptr<Asset>(m);
        },
        [](const JsonValue& value) {
            auto m = std::make_shared<Material>();
            readDescribed(*m, value);
            return std::shared_ptr<Asset>(m);
        });
}

} // namespace jobsite
