#pragma once
// The scene now loaded, the persistent set that survives loads, the build order, and the
// scene change that waits for the next frame boundary. One per process.
#include "engine/scene/Scene.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace jobsite {

class SceneManager {
public:
    // Fills a fresh scene with the named scene's content and wakes it; false if there is none.
    using SceneLoader = std::function<bool(Scene&)>;

    static void setBuildOrder(std::vector<std::string> names);
    static const std::vector<std::string>& buildOrder();
    static int buildIndexOf(const std::string& name); // -1 if not in the build
    static void setLoader(SceneLoader loader);

    // Takes effect at the next frame boundary. An unknown name or index is logged and ignored.
    static void load(const std::string& name);
    static void load(int buildIndex);
    static bool loadPending();
    // The frame loop's boundary step: ends the old scene (its objects and sequences), builds
    // the new one and wakes it. Returns true when a scene was loaded.
    static bool applyPendingLoad();
    // Loads at once; for start-up, tools and tests.
    static bool loadNow(const std::string& name);

    static Scene& active();
    static Scene& persistent();
    // Both loaded scenes, the active one first.
    static std::array<Scene*, 2> loaded();

    static void dontDestroyOnLoad(SceneObject& o);
    // Ends everything, persistent objects included (tests, shut-down).
    static void reset();
};

// Finds over the loaded scenes; active objects only.
SceneObject* find(std::string_view nameOrPath);
SceneObject* findWithTag(std::string_view tag);
std::vector<SceneObject*> findAllWithTag(std::string_view tag);
// An object or a component by content path, active or not: "/A/B" or "/A/B#Type".
Object* findByPath(std::string_view path);
template <class T> T* findFirst() {
    for (Scene* s : SceneManager::loaded()) {
        if (T* t = s->findFirst<T>()) {
            return t;
        }
    }
    return nullptr;
}
template <class T> std::vector<T*> findAll() {
    std::vector<T*> out;
    for (Scene* s : SceneManager::loaded()) {
        for (T* t : s->findAll<T>()) {
            out.push_back(t);
        }
    }
    return out;
}

// At the end of the frame.
void destroy(SceneObject& o);
void destroy(Component& c);
void dontDestroyOnLoad(SceneObject& o);

// Copies an object tree with every field value and wakes it at once. Refs that point inside
// the copied tree point at the copies; others are kept.
SceneObject& instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation);

} // namespace jobsite
