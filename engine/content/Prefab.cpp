/*
 * Loads prefab files into a kept JSON tree and builds live copies of it in a scene. The
 * instantiate overloads all end in build, which creates the objects, sets the pose, resolves
 * references, logs the errors and only then brings the copy to life. That order matters, because
 * code run on waking can read the pose and follow references.
 */
#include "engine/content/Prefab.h"

#include "engine/content/Assets.h"
#include "engine/content/Json.h"
#include "engine/content/SceneBuilder.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace jobsite {

Prefab::Prefab(std::unique_ptr<JsonDocument> root)
    : root_(std::move(root)) {}

Prefab::~Prefab() = default;

std::string Prefab::rootName() const {
    auto it = root_->json.find("name");
    return it != root_->json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::shared_ptr<Asset> Prefab::loadFile(const std::string& path) {
    Json doc = parseContentJson(Assets::readFile(path), path);
    if (doc.is_object() && doc.contains("objects")) {
        const Json& objects = doc["objects"];
        // Extra keys next to "objects" are refused as well as a count other than one.
        if (doc.size() != 1 || !objects.is_array() || objects.size() != 1) {
            throw ContentError(path + ": a prefab file holds exactly one root object");
        }
        // Copied out first, because objects refers into doc, which the next line overwrites.
        Json root = objects[0];
        doc = std::move(root);
    }
    if (!doc.is_object()) {
        throw ContentError(path + ": a prefab file holds one object, not " + describeJsonType(doc));
    }
    return std::make_shared<Prefab>(std::make_unique<JsonDocument>(JsonDocument{std::move(doc)}));
}

namespace {

SceneObject& build(const Prefab& prefab, Transform* parent, const Vec3* position,
                   const Quat* rotation) {
    // A parent decides the scene; without one, or with one that is in no scene, the active scene
    // is used.
    Scene& scene =
        parent && parent->object().scene() ? *parent->object().scene() : SceneManager::active();
    std::vector<std::string> errors;
    SceneBuilder builder(scene, errors);
    builder.searchOtherLoadedScenes(true);
    SceneObject* root = builder.addPrefab(prefab, parent);
    if (!root) {
        // Only a prefab whose root is itself a broken prefab instance gets here.
        root = &scene.createUnborn(prefab.rootName().empty() ? prefab.path() : prefab.rootName(),
                                   parent);
    }
    if (position && rotation) {
        root->transform().setPositionAndRotation(*position, *rotation);
    }
    // Runs after the whole tree exists, so a reference may point to an object built later than the
    // one holding it.
    builder.resolve();
    for (const std::string& e : errors) {
        logLine(e);
    }
    scene.bringToLife(*root);
    return *root;
}

// Tests the pointer before it is dereferenced. The result refers to the caller's prefab and does
// not keep it alive.
const Prefab& checked(const std::shared_ptr<Prefab>& prefab) {
    if (!prefab) {
        throw MissingReference("instantiate of an empty prefab reference");
    }
    return *prefab;
}

} // namespace

SceneObject& instantiate(const Prefab& prefab, Transform* parent) {
    return build(prefab, parent, nullptr, nullptr);
}

SceneObject& instantiate(const Prefab& prefab, Vec3 position, Quat rotation) {
    return build(prefab, nullptr, &position, &rotation);
}

SceneObject& instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent) {
    return instantiate(checked(prefab), parent);
}

SceneObject& instantiate(const std::shared_ptr<Prefab>& prefab, Vec3 position, Quat rotation) {
    return instantiate(checked(prefab), position, rotation);
}

} // namespace jobsite
