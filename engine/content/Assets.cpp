/*
 * Finds, loads and shares assets through one process-wide Library that holds the content root, the
 * loaders by type name and the cache. A load normalises its path, looks in the cache, then calls
 * the type's path loader and keeps the result; an inline load goes straight to the JSON loader.
 * Every disk path is built by filePath, which normalises first, so the check on escaping paths
 * holds for reads and existence tests alike. Changing the root empties the cache, because the same
 * content path may then mean another file.
 */
#include "engine/content/Assets.h"

#include "engine/content/Json.h"
#include "engine/content/Prefab.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace jobsite {
namespace {

// The two ways to make an asset of one type. An empty function means the type does not support
// that way; load and loadInline test for it before calling.
struct Loaders {
    Assets::PathLoader fromPath;
    Assets::InlineLoader fromJson;
};

struct Library {
    std::string root = "content";
    // The transparent comparator lets find and contains take a string_view without building a
    // string.
    std::map<std::string, Loaders, std::less<>> types;
    // Keyed by type and path: one file read as two types stays two assets.
    std::map<std::string, std::shared_ptr<Asset>> cache;

    // The built-in types are present as soon as the library exists, with no registerType call.
    // Neither has an inline loader, so loadInline refuses both.
    Library() {
        types.emplace(TextAsset::kAssetType, Loaders{&TextAsset::loadFile, nullptr});
        types.emplace(Prefab::kAssetType, Loaders{&Prefab::loadFile, nullptr});
    }
};

// Built on first use, so it is ready even for code that registers a type during static
// initialisation.
Library& library() {
    static Library l;
    return l;
}

const Loaders& loadersOf(std::string_view typeName) {
    auto& types = library().types;
    auto it = types.find(typeName);
    if (it == types.end()) {
        throw ContentError("no asset type '" + std::string(typeName) + "' is registered");
    }
    return it->second;
}

} // namespace

void Assets::setContentRoot(const std::string& dir) {
    library().root = dir;
    clearCache();
}

const std::string& Assets::contentRoot() {
    return library().root;
}

void Assets::registerType(std::string_view typeName, PathLoader pathLoader,
                          InlineLoader inlineLoader) {
    library().types.insert_or_assign(std::string(typeName),
                                     Loaders{std::move(pathLoader), std::move(inlineLoader)});
}

bool Assets::hasType(std::string_view typeName) {
    return library().types.contains(typeName);
}

std::shared_ptr<Asset> Assets::load(std::string_view typeName, const std::string& path) {
    std::string clean = normalise(path);
    // Built from the normalised path, so "a/./b.json" and "a/b.json" share one entry. The newline
    // keeps the type name and the path apart in the key.
    std::string key = std::string(typeName) + '\n' + clean;
    auto& cache = library().cache;
    if (auto it = cache.find(key); it != cache.end()) {
        return it->second;
    }
    const Loaders& loaders = loadersOf(typeName);
    if (!loaders.fromPath) {
        throw ContentError(clean + ": " + std::string(typeName) + " cannot be loaded from a file");
    }
    // The cache is filled only after the loader has succeeded, so a failed load leaves no entry
    // and the next request tries again.
    std::shared_ptr<Asset> asset = loaders.fromPath(clean);
    if (!asset) {
        throw ContentError(clean + ": could not be loaded as " + std::string(typeName));
    }
    // Set here and not by the loaders. Inline assets never pass this line and keep an empty path,
    // which is how the dump tells them apart.
    asset->path_ = clean;
    cache.emplace(std::move(key), asset);
    return asset;
}

std::shared_ptr<Asset> Assets::loadInline(std::string_view typeName, const JsonValue& value) {
    const Loaders& loaders = loadersOf(typeName);
    if (!loaders.fromJson) {
        throw ContentError(std::string(typeName) + " cannot be written inline; give a path");
    }
    std::shared_ptr<Asset> asset = loaders.fromJson(value);
    if (!asset) {
        throw ContentError("inline " + std::string(typeName) + " could not be built");
    }
    return asset;
}

std::shared_ptr<TextAsset> Assets::loadText(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos ||
        name.find("..") != std::string::npos) {
        logLine("Text asset '" + name + "' has an invalid name");
        return nullptr;
    }
    // The .json file wins when both exist. If it is there but fails to load, the result is null
    // and the .txt file is not tried.
    for (const char* ext : {".json", ".txt"}) {
        std::string path = "resources/" + name + ext;
        if (exists(path)) {
            try {
                return load<TextAsset>(path);
            } catch (const ContentError& e) {
                logLine(std::string("Text asset '") + name + "': " + e.what());
                return nullptr;
            }
        }
    }
    logLine("Text asset '" + name + "' not found: no resources/" + name + ".json or .txt");
    return nullptr;
}

void Assets::clearCache() {
    library().cache.clear();
}

std::string Assets::normalise(std::string_view path) {
    std::string shown = printableText(path);
    if (path.empty()) {
        throw ContentError("an empty path");
    }
    if (path.front() == '/' || path.find('\0') != std::string_view::npos) {
        throw ContentError("'" + shown +
                           "': a content path must be relative to the content folder");
    }
    // Rebuilds the path part by part, dropping empty and "." parts: "sounds//horn.wav/" gives
    // "sounds", "", "horn.wav" and so "sounds/horn.wav".
    std::string out;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") {
            continue;
        }
        // Refused wherever it stands, even in "a/../b.json", which would stay inside the folder.
        if (part == "..") {
            throw ContentError("'" + shown +
                               "': a content path must stay inside the content folder");
        }
        if (!out.empty()) {
            out += '/';
        }
        out += part;
    }
    // Reached by paths such as "." or "./", whose parts were all dropped.
    if (out.empty()) {
        throw ContentError("'" + shown + "': not a file path");
    }
    return out;
}

std::string Assets::filePath(std::string_view path) {
    const std::string& root = library().root;
    // With an empty root, joining on "/" alone would give an absolute path, so "." stands in for
    // it.
    return (root.empty() ? std::string(".") : root) + "/" + normalise(path);
}

bool Assets::exists(std::string_view path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(filePath(path), ec);
}

std::string Assets::readFile(std::string_view path) {
    std::string file = filePath(path);
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    // On some platforms a directory opens as a stream without error, so the file type is tested
    // too.
    if (!in || !std::filesystem::is_regular_file(file, ec)) {
        throw ContentError(normalise(path) + ": cannot read the file");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Assets::throwWrongType(const std::string& path, std::string_view wanted) {
    throw ContentError(path + ": not a " + std::string(wanted));
}

} // namespace jobsite
