#pragma once
// Scenes from the content folder. content/build.json lists the scenes in build order,
// {"scenes": ["Boot", "Giris", ...]}; scene NAME lives at scenes/NAME.json whether it is in
// the build or not (test scenes load by name too). Names may hold spaces but not '/' or "..".
//
// A scene file is {"objects": [...]}: objects, prefab instances and includes as SceneBuilder.h
// describes. References in a scene file are absolute paths from the scene root ("/A/B",
// "/A/B#Type"); inside a prefab, a path without a leading '/' is relative to the prefab's root.
// Loading never throws and never stops at an error: each is logged as
// "<file>: <object path>: <Type.field>: <message>" and the rest loads.
#include <string>
#include <string_view>
#include <vector>

namespace jobsite {

class Scene;

class ContentLoader {
public:
    // Sets the asset root, reads build.json into SceneManager::setBuildOrder and installs
    // loadScene as the SceneManager's loader. False (and a log line) when build.json is missing
    // or broken; the loader is installed all the same.
    static bool install(const std::string& contentDir);

    // The SceneManager's loader: fills `scene` from scenes/<scene.name()>.json, logs every
    // error, then wakes the objects. False when the file is missing or unreadable.
    static bool loadScene(Scene& scene);

    // Builds a scene-like file (a content path) into `scene`, waking it when `wake`; returns
    // every error instead of logging. `readable` (optional) says whether the file was read.
    static std::vector<std::string> buildFile(Scene& scene, const std::string& path, bool wake,
                                              bool* readable = nullptr);

    // "scenes/<name>.json"; throws ContentError for an empty name or one with '/', ".." or a
    // control character.
    static std::string scenePath(std::string_view name);

    // The scene names of build.json under the asset root; problems are appended to `errors`.
    static std::vector<std::string> readBuildOrder(std::vector<std::string>& errors);
};

} // namespace jobsite
