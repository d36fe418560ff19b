#pragma once
// How a surface looks: base colour (times an optional texture), emission when the "_EMISSION"
// keyword is on, smoothness and metallic. Colours are as a designer picks them (sRGB); the
// renderer converts to linear. Shared between renderers: changing one changes them all.
#include "engine/content/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/TextureStore.h"
#include "engine/scene/Describe.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace jobsite {

class Material : public Asset {
public:
    static constexpr std::string_view kAssetType = "Material";
    static constexpr std::string_view kEmissionKeyword = "_EMISSION";

    Color color{1, 1, 1, 1};
    Color emissionColor{0, 0, 0, 1};
    std::vector<std::string> keywords;
    std::string texture;     // PNG path under content/; empty for none
    float smoothness = 0.2f; // 0 matte .. 1 mirror-like highlight
    float metallic = 0.0f;   // 0 .. 1

    void describe(Describe& d);

    bool isKeywordEnabled(std::string_view keyword) const;
    void enableKeyword(std::string_view keyword);
    void disableKeyword(std::string_view keyword);
    bool emissive() const { return isKeywordEnabled(kEmissionKeyword); }

    // The texture's id in the TextureStore, loaded on first use; kWhiteTexture without one.
    TextureId textureId() const;

    // The asset library's loaders, registered by registerRenderTypes: a file under content/
    // ("materials/crate.json") or an object written inline, both read through describe(), so
    // unknown fields and wrong types are content errors.
    static void registerAssetType();

private:
    mutable std::string loadedTexture_;
    mutable TextureId textureId_ = kWhiteTexture;
};

} // namespace jobsite
