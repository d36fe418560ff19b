#pragma once
// A loaded scene: it owns its objects, keeps the roots in order, queues destruction to the end
// of the frame and keeps per-scene services (the physics world, for one).
#include "engine/scene/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace jobsite {

// Per-scene state owned by the scene and destroyed with it (after its objects).
class SceneService {
public:
    virtual ~SceneService() = default;
};

class Scene {
public:
    explicit Scene(std::string name, int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    // A live, active object: components added to it wake at once.
    SceneObject& createObject(std::string name, Transform* parent = nullptr);
    // For loaders: the object stays silent (no lifecycle calls) until bringToLife(root).
    SceneObject& createUnborn(std::string name, Transform* parent = nullptr);
    // Makes an unborn subtree live and wakes what is active in it, in scene order.
    void bringToLife(SceneObject& root);

    const std::vector<SceneObject*>& roots() const { return roots_; }
    int rootIndex(const SceneObject& o) const;

    // Marks for destruction at the end of the frame (flushDestroyed). Children go with objects.
    void requestDestroy(SceneObject& o);
    void requestDestroy(Component& c);
    // End of frame: stops the sequences of what goes, calls onDisable and onDestroy, frees it.
    void flushDestroyed();
    bool hasPendingDestroy() const {
        return !pendingObjects_.empty() || !pendingComponents_.empty();
    }
    // Ends everything in the scene, as a scene change does.
    void unload();

    // "/A/B/C" from a root, active or not; null if none.
    SceneObject* findByPath(std::string_view path) const;
    // An active object by name, or by path when the text holds a '/'.
    SceneObject* find(std::string_view nameOrPath) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    template <class T> T* findFirst() const;
    template <class T> std::vector<T*> findAll() const;

    // Every behaviour in scene order (roots in order, depth first, components in order),
    // active or not; rebuilt when the structure changes.
    const std::vector<Behaviour*>& behaviours();
    // The same order, only the behaviours of objects active in the hierarchy: what a frame
    // runs. Inactive subtrees are not walked, so switched-off content costs a frame nothing.
    const std::vector<Behaviour*>& liveBehaviours();
    void structureChanged() {
        orderDirty_ = true;
        liveDirty_ = true;
    }
    void activityChanged() { liveDirty_ = true; }

    // Active objects depth first in scene order; stops early when f returns true.
    template <class F> void visitActive(F&& f) const;

    template <class S> S& service();
    template <class S> S* findService() const;

    std::size_t objectCount() const { return objects_.size(); }

    // Moves a root object and its subtree into this scene (keeping every object alive).
    void adopt(SceneObject& root, Scene& from);

private:
    friend class Transform;
    friend class SceneObject;
    SceneObject& make(std::string name, Transform* parent, bool live);
    void addRoot(SceneObject& o);
    void removeRoot(SceneObject& o);
    static void endComponent(Component& c);
    void collectSubtree(SceneObject& o, std::vector<SceneObject*>& out) const;

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<SceneObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    std::vector<Behaviour*> order_;
    bool orderDirty_ = true;
    std::vector<Behaviour*> live_;
    bool liveDirty_ = true;
    std::unordered_map<std::type_index, std::unique_ptr<SceneService>> services_;
};

template <class F> void Scene::visitActive(F&& f) const {
    std::vector<SceneObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        stack.push_back(*it);
    }
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) {
            continue;
        }
        if (f(*o)) {
            return;
        }
        const auto& ch = o->transform().children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) {
            stack.push_back(&(*it)->object());
        }
    }
}

template <class T> T* Scene::findFirst() const {
    T* found = nullptr;
    visitActive([&](const SceneObject& o) {
        for (auto& c : o.components()) {
            if (auto* t = dynamic_cast<T*>(c.get()); t) {
                found = t;
                return true;
            }
        }
        return false;
    });
    return found;
}

template <class T> std::vector<T*> Scene::findAll() const {
    std::vector<T*> out;
    visitActive([&](const SceneObject& o) {
        for (auto& c : o.components()) {
            if (auto* t = dynamic_cast<T*>(c.get()); t) {
                out.push_back(t);
            }
        }
        return false;
    });
    return out;
}

template <class S> S& Scene::service() {
    auto& slot = services_[std::type_index(typeid(S))];
    if (!slot) {
        slot = std::make_unique<S>(*this);
    }
    return static_cast<S&>(*slot);
}

template <class S> S* Scene::findService() const {
    auto it = services_.find(std::type_index(typeid(S)));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
}

} // namespace jobsite
