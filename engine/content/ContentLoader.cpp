/*
 * Connects the content folder to the SceneManager. install sets the asset root, hands over the
 * build order and registers loadScene, which later turns a scene's name into a path and passes it
 * to buildFile. There a SceneBuilder creates the objects, then resolves their references, and only
 * then are the roots brought to life. Errors travel as lists of strings, and the outermost
 * functions log them.
 */
#include "engine/content/ContentLoader.h"

#include "engine/content/Assets.h"
#include "engine/content/Json.h"
#include "engine/content/SceneBuilder.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace jobsite {

bool ContentLoader::install(const std::string& contentDir) {
    Assets::setContentRoot(contentDir);
    std::vector<std::string> errors;
    std::vector<std::string> order = readBuildOrder(errors);
    for (const std::string& e : errors) {
        logLine(e);
    }
    // The names that passed are installed even when others were rejected, so a bad entry costs
    // only itself.
    SceneManager::setBuildOrder(std::move(order));
    SceneManager::setLoader([](Scene& scene) { return loadScene(scene); });
    return errors.empty();
}

bool ContentLoader::loadScene(Scene& scene) {
    std::string path;
    try {
        path = scenePath(scene.name());
    } catch (const ContentError& e) {
        logLine(e.what());
        return false;
    }
    // Stays false if building throws before the file's result is known.
    bool readable = false;
    try {
        for (const std::string& e : buildFile(scene, path, true, &readable)) {
            logLine(e);
        }
    } catch (const std::exception& e) {
        // Broken content never takes the game down; the scene is as far as it got.
        logLine(path + ": " + e.what());
    }
    return readable;
}

std::vector<std::string> ContentLoader::buildFile(Scene& scene, const std::string& path, bool wake,
                                                  bool* readable) {
    std::vector<std::string> errors;
    SceneBuilder builder(scene, errors);
    // A scene may refer to objects kept across loads (dontDestroyOnLoad).
    builder.searchOtherLoadedScenes(true);
    bool ok = builder.addFile(path);
    // Must follow addFile, since a reference may name an object that comes later in the file, and
    // must precede waking, so that objects come to life with their references already set.
    builder.resolve();
    if (wake) {
        for (SceneObject* root : builder.roots()) {
            scene.bringToLife(*root);
        }
    }
    if (readable) {
        *readable = ok;
    }
    return errors;
}

std::string ContentLoader::scenePath(std::string_view name) {
    bool control = std::any_of(name.begin(), name.end(), [](char c) {
        // char may be signed, in which case a UTF-8 byte such as 0xC5 is negative and would count
        // as below 0x20. The cast keeps names with non-ASCII letters valid.
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    if (name.empty() || control || name.find('/') != std::string_view::npos ||
        name.find("..") != std::string_view::npos) {
        throw ContentError("scene name '" + printableText(name) +
                           "' is empty or holds '/', '..' or a control character");
    }
    return "scenes/" + std::string(name) + ".json";
}

std::vector<std::string> ContentLoader::readBuildOrder(std::vector<std::string>& errors) {
    std::vector<std::string> names;
    const std::string file = "build.json";
    Json doc;
    try {
        doc = parseContentJson(Assets::readFile(file), file);
    } catch (const ContentError& e) {
        errors.push_back(e.what());
        return names;
    }
    // Without a scenes array there is nothing to go on with, so this ends the read. Unknown keys
    // and bad entries below are reported, but the remaining names are still collected.
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        errors.push_back(file + ": expected {\"scenes\": [names...]}");
        return names;
    }
    for (auto& [key, value] : doc.items()) {
        if (key != "scenes") {
            errors.push_back(file + ": unknown key '" + key + "'");
        }
    }
    for (const Json& n : doc["scenes"]) {
        if (!n.is_string()) {
            errors.push_back(file + ": scenes: expected a name, got " + describeJsonType(n));
            continue;
        }
        try {
            // Called only for its check: it throws on a bad name before push_back can run, and the
            // path it returns is not used.
            scenePath(n.get<std::string>());
            names.push_back(n.get<std::string>());
        } catch (const ContentError& e) {
            errors.push_back(file + ": " + e.what());
        }
    }
    return names;
}

} // namespace jobsite
