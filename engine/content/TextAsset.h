#pragma once
// A text file from the content folder, such as the configuration asset; read whole.
#include "engine/content/Asset.h"

#include <memory>
#include <string>
#include <string_view>

namespace jobsite {

class TextAsset : public Asset {
public:
    static constexpr std::string_view kAssetType = "TextAsset";

    explicit TextAsset(std::string text)
        : text_(std::move(text)) {}

    const std::string& text() const { return text_; }

    // The library's loader for text files; throws ContentError when the file cannot be read.
    static std::shared_ptr<Asset> loadFile(const std::string& path);

private:
    std::string text_;
};

} // namespace jobsite
