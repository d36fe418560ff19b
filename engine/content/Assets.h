#pragma once
// The asset library: loads assets by their path under the content folder, once, and shares
// them. Each asset type registers a loader under its kAssetType name (the audio module
// registers "AudioClip", the renderer "Material"...); TextAsset and Prefab are built in.
//
// Paths are relative to the content root, with '/' separators ("sounds/horn.wav"). A path that
// is absolute or climbs out with ".." is refused: content never reaches outside its folder.
// Main thread only.
#include "engine/content/Asset.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace jobsite {

struct JsonValue; // engine/content/Json.h, for engine .cpp files
class TextAsset;

class Assets {
public:
    // Loads from a content path; returns the asset or throws ContentError.
    using PathLoader = std::function<std::shared_ptr<Asset>(const std::string& path)>;
    // Builds an asset written inline in a scene or prefab; throws ContentError.
    using InlineLoader = std::function<std::shared_ptr<Asset>(const JsonValue& value)>;

    // Where content lives on disk; clears the cache.
    static void setContentRoot(const std::string& dir);
    static const std::string& contentRoot();

    // Registers (or replaces) the loaders of one asset type.
    static void registerType(std::string_view typeName, PathLoader pathLoader,
                             InlineLoader inlineLoader = nullptr);
    static bool hasType(std::string_view typeName);

    // The asset at `path`, loaded on first use and cached by path. Throws ContentError naming
    // the path when it cannot be loaded or is not of the asked type.
    template <class T> static std::shared_ptr<T> load(const std::string& path);
    static std::shared_ptr<Asset> load(std::string_view typeName, const std::string& path);
    // An asset from an inline JSON object; not cached. Throws ContentError.
    static std::shared_ptr<Asset> loadInline(std::string_view typeName, const JsonValue& value);

    // A text asset by name: resources/<name>.json, else resources/<name>.txt. Null and a log
    // line when there is none or it cannot be read.
    static std::shared_ptr<TextAsset> loadText(const std::string& name);

    // Drops the cache; assets still held elsewhere stay alive.
    static void clearCache();

    // "a/./b.json" -> "a/b.json". Throws ContentError for an empty, absolute or escaping path.
    static std::string normalise(std::string_view path);
    // The file on disk for a content path (checked as normalise does).
    static std::string filePath(std::string_view path);
    static bool exists(std::string_view path);
    // The whole file; throws ContentError "<path>: cannot read the file".
    static std::string readFile(std::string_view path);

private:
    static void throwWrongType(const std::string& path, std::string_view wanted);
};

template <class T> std::shared_ptr<T> Assets::load(const std::string& path) {
    auto typed = std::dynamic_pointer_cast<T>(load(T::kAssetType, path));
    if (!typed) {
        throwWrongType(path, T::kAssetType);
    }
    return typed;
}

} // namespace jobsite
