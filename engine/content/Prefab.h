#pragma once
// A template object tree from a prefab file, copied into a scene by instantiate. Content names
// a prefab by its path: `"gameManager": "prefabs/kit_manager.json"` fills a
// std::shared_ptr<Prefab> field.
//
// A prefab file is one object, written as a scene object is (name, tag, active, position,
// rotation, scale, components, children; it may itself be a prefab instance), or a scene-like
// file {"objects": [that object]}. Inside it, a reference path without a leading '/' is
// relative to the prefab's root ("Boom/Hook", "Boom/Hook#Rope", "." for the root itself); a
// path with '/' is absolute from the roots of the scene the copy goes into.
#include "engine/content/Asset.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <string_view>

namespace jobsite {

struct JsonDocument; // engine/content/Json.h
class SceneObject;
class Transform;

class Prefab : public Asset {
public:
    static constexpr std::string_view kAssetType = "Prefab";

    explicit Prefab(std::unique_ptr<JsonDocument> root);
    ~Prefab() override;

    // The root object as written; for the content loader.
    const JsonDocument& root() const { return *root_; }
    // The name the root object gives itself ("" when it has none).
    std::string rootName() const;

    // The library's loader: parses and checks the file's shape; throws ContentError.
    static std::shared_ptr<Asset> loadFile(const std::string& path);

private:
    std::unique_ptr<JsonDocument> root_;
};

// Builds a copy of the prefab with all its field values, resolves its references and wakes it
// at once (awake, onEnable), as a child of `parent` (keeping the prefab's local pose) or as a
// root of the active scene. Broken content is logged, one line per error, and the rest is
// built; a root object is always returned.
SceneObject& instantiate(const Prefab& prefab, Transform* parent = nullptr);
// As a root of the active scene, at a world pose.
SceneObject& instantiate(const Prefab& prefab, Vec3 position, Quat rotation);
// The same for a prefab field; an empty one throws MissingReference.
SceneObject& instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent = nullptr);
SceneObject& instantiate(const std::shared_ptr<Prefab>& prefab, Vec3 position, Quat rotation);

} // namespace jobsite
