#pragma once
// Builds scene objects from content files. First every include and prefab instance is
// expanded and the overrides are applied to the expanded tree; then the objects are created
// unborn with all their fields; resolve() then looks up every reference and handler target,
// once the whole scene (or prefab) exists. Each error is appended to `errors` as
// "<file>: <object path>: <Type.field>: <message>" and the rest is built.
//
// Object keys: name (required, no '/' or '#'), tag, active, position, rotation (Euler
// degrees), scale, components [{"type": ..., "enabled": bool, <fields>}], children.
// A prefab instance: {"prefab": path, name, tag, active, position, rotation, scale,
// "override": {"Child/Path": {"Type": {field: value}}}} with "" for the prefab's root and
// "Type[1]" for a second component of one type; a relative path in an override is relative to
// the instance's root. {"include": path} splices the objects of another {"objects": [...]} file.
#include <memory>
#include <string>
#include <vector>

namespace jobsite {

class Prefab;
class Scene;
class SceneObject;
class Transform;

class SceneBuilder {
public:
    SceneBuilder(Scene& scene, std::vector<std::string>& errors);
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // Absolute paths also find objects in the other loaded scenes (the persistent set), after
    // this builder's scene. Off for checks, which load each file alone.
    void searchOtherLoadedScenes(bool on);

    // The objects of a scene-like file as roots of the scene. False when the file cannot be
    // read or parsed (recorded as an error).
    bool addFile(const std::string& path);
    // One copy of a prefab under `parent` (null: a root); null only when nothing could be built.
    SceneObject* addPrefab(const Prefab& prefab, Transform* parent);

    // Looks up every reference and handler of what was added. Objects stay unborn.
    void resolve();
    // The roots built, in order, for Scene::bringToLife.
    const std::vector<SceneObject*>& roots() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace jobsite
