/*
 * Holds the active and the persistent scene and carries out scene changes. load only records a
 * name; applyPendingLoad picks it up at the frame boundary and hands it to loadNow, which ends the
 * old scene, makes an empty one and has the loader fill it. The free functions search both scenes,
 * the active one first, or pass destruction on to the scene that owns the object.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace jobsite {
namespace {

// Both scenes exist from the start, so active() and persistent() can be dereferenced before
// anything is loaded.
struct Manager {
    std::vector<std::string> buildOrder;
    SceneManager::SceneLoader loader;
    std::unique_ptr<Scene> active = std::make_unique<Scene>("Untitled");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    std::string pending;
    bool hasPending = false;
};

Manager& manager() {
    // Statics die in reverse order of construction: touching the scheduler first keeps it
    // alive until the scenes (whose behaviours stop their sequences) are gone.
    static SequenceScheduler& scheduler = sequences();
    (void)scheduler;
    static Manager m;
    return m;
}

} // namespace

void SceneManager::setBuildOrder(std::vector<std::string> names) {
    manager().buildOrder = std::move(names);
}

const std::vector<std::string>& SceneManager::buildOrder() {
    return manager().buildOrder;
}

// A name listed twice gives its first position.
int SceneManager::buildIndexOf(const std::string& name) {
    auto& order = manager().buildOrder;
    auto it = std::find(order.begin(), order.end(), name);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

void SceneManager::setLoader(SceneLoader loader) {
    manager().loader = std::move(loader);
}

// Only the latest request is kept: a second call before the boundary replaces the first. The name
// is not checked here.
void SceneManager::load(const std::string& name) {
    manager().pending = name;
    manager().hasPending = true;
}

void SceneManager::load(int buildIndex) {
    auto& order = manager().buildOrder;
    // With 3 scenes in the build, 0 to 2 are accepted; -1 or 3 is logged and leaves an earlier
    // request standing.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(order.size())) {
        logLine("Scene with build index " + std::to_string(buildIndex) +
                " could not be loaded: it is not in the build");
        return;
    }
    load(order[static_cast<size_t>(buildIndex)]);
}

bool SceneManager::loadPending() {
    return manager().hasPending;
}

bool SceneManager::applyPendingLoad() {
    Manager& m = manager();
    if (!m.hasPending) {
        return false;
    }
    // Cleared before loading, so a load() requested while the loader runs stays queued for the
    // next boundary.
    m.hasPending = false;
    return loadNow(m.pending);
}

bool SceneManager::loadNow(const std::string& name) {
    Manager& m = manager();
    // Checked before anything is ended, so without a loader the current scene stays as it is.
    if (!m.loader) {
        logLine("Scene '" + name + "' could not be loaded: no scene loader");
        return false;
    }
    // The old scene ends before the new one wakes, as a player would expect of a scene change.
    m.active->unload();
    // Reset first, so the old scene and its services are gone before the new one is constructed;
    // plain assignment would build the new scene first. A scene that is not in the build order
    // gets index -1.
    m.active.reset();
    m.active = std::make_unique<Scene>(name, buildIndexOf(name));
    if (!m.loader(*m.active)) {
        logLine("Scene '" + name + "' could not be loaded");
        return false;
    }
    return true;
}

Scene& SceneManager::active() {
    return *manager().active;
}
Scene& SceneManager::persistent() {
    return *manager().persistent;
}

std::array<Scene*, 2> SceneManager::loaded() {
    return {manager().active.get(), manager().persistent.get()};
}

// The whole tree moves, not just this object: for /A/B, the root A goes with everything under it.
// A tree that is already persistent is left alone.
void SceneManager::dontDestroyOnLoad(SceneObject& o) {
    Transform& root = o.transform().root();
    if (root.object().scene() != &persistent() && root.object().scene()) {
        persistent().adopt(root.object(), *root.object().scene());
    }
}

// Both scenes are unloaded before either is replaced, so closing hooks can still reach both. The
// build order and the loader are kept.
void SceneManager::reset() {
    Manager& m = manager();
    m.hasPending = false;
    m.active->unload();
    m.persistent->unload();
    m.active = std::make_unique<Scene>("Untitled");
    m.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
}

SceneObject* find(std::string_view nameOrPath) {
    for (Scene* s : SceneManager::loaded()) {
        if (SceneObject* o = s->find(nameOrPath)) {
            return o;
        }
    }
    return nullptr;
}

SceneObject* findWithTag(std::string_view tag) {
    for (Scene* s : SceneManager::loaded()) {
        auto all = s->findAllWithTag(tag);
        if (!all.empty()) {
            return all.front();
        }
    }
    return nullptr;
}

std::vector<SceneObject*> findAllWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    for (Scene* s : SceneManager::loaded()) {
        for (SceneObject* o : s->findAllWithTag(tag)) {
            out.push_back(o);
        }
    }
    return out;
}

// For "/A/B#Type" the object path is "/A/B" and the type is "Type"; without a '#' the whole text
// is the path and the object itself is returned. The first scene that has the object decides: if
// it lacks such a component the result is null.
Object* findByPath(std::string_view path) {
    auto hash = path.find('#');
    std::string_view objectPath = path.substr(0, hash);
    for (Scene* s : SceneManager::loaded()) {
        SceneObject* o = s->findByPath(objectPath);
        if (!o) {
            continue;
        }
        if (hash == std::string_view::npos) {
            return o;
        }
        std::string_view type = path.substr(hash + 1);
        for (auto& c : o->components()) {
            if (c->typeName() == type) {
                return c.get();
            }
        }
        return nullptr;
    }
    return nullptr;
}

// An object that belongs to no scene is ignored, since there is no queue to put it in.
void destroy(SceneObject& o) {
    if (o.scene()) {
        o.scene()->requestDestroy(o);
    }
}

void destroy(Component& c) {
    if (c.object().scene()) {
        c.object().scene()->requestDestroy(c);
    }
}

void dontDestroyOnLoad(SceneObject& o) {
    SceneManager::dontDestroyOnLoad(o);
}

} // namespace jobsite
