/*
 * Holds the state of one scene node and the templates that search for components on it, below it
 * and above it. The searches match by dynamic_cast, so a base class or interface finds its derived
 * components, and results come in the order of the component list, an object before its children.
 * Downward searches go depth first and by default skip inactive subtrees. The returned pointers
 * are not owning; they live as long as the component does.
 */
#pragma once
// A node of the scene graph: a name, a tag, an active flag, a transform and components, owned
// by its Scene. Create objects through Scene::createObject or instantiate; destroy them with
// jobsite::destroy (at the end of the frame).
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace jobsite {

class Scene;

class SceneObject : public Object {
public:
    // The scene may be null; the object then works without telling anyone about its changes.
    SceneObject(Scene* scene, std::string name);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    // True when the object is live and it and all its ancestors have their own flag set. It is a
    // cached value, renewed by refreshActive.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Waking (awake, onEnable) or sleeping (onDisable) the subtree as its state changes.
    void setActive(bool active);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    // "/Root/Child/This".
    std::string path() const;

    template <class T> T* addComponent();
    // On a live, active object awake has already run when this returns, and so has onEnable if the
    // component is enabled. A built-in type adds nothing and gives back the existing transform.
    Component* addComponent(const ComponentType& type);
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // False while content is still filling the object in: no lifecycle calls yet.
    bool live() const { return live_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    void attach(std::unique_ptr<Component> c, const ComponentType& type);
    void hierarchyChanged();
    void refreshActive(bool parentActive);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    // Starts false even though activeSelf_ is true, so the first refresh after the object goes
    // live sees a change and wakes it.
    bool activeInHierarchy_ = false;
    bool live_ = false;
    // Points into components_, where the constructor puts the transform first; it is not a second
    // owner.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* SceneObject::addComponent() {
    // The cast is unchecked and relies on the registered type creating a T.
    return static_cast<T*>(addComponent(TypeRegistry::of<T>()));
}

template <class T> T* SceneObject::getComponent() const {
    for (auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
        }
    }
    return out;
}

// The search includes this object itself. Disabled components still count; the test looks at the
// activity of objects alone.
template <class T> T* SceneObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (T* t = getComponent<T>()) {
        return t;
    }
    for (Transform* c : transform_->children()) {
        if (T* t = c->object().getComponentInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) {
        return out;
    }
    for (T* t : getComponents<T>()) {
        out.push_back(t);
    }
    // Each child applies the activity test again, so an inactive child cuts off its own subtree
    // while its siblings are still searched.
    for (Transform* c : transform_->children()) {
        for (T* t : c->object().getComponentsInChildren<T>(includeInactive)) {
            out.push_back(t);
        }
    }
    return out;
}

// Starts at this object, not at its parent, and pays no heed to activity.
template <class T> T* SceneObject::getComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        if (T* c = t->object().getComponent<T>()) {
            return c;
        }
    }
    return nullptr;
}

} // namespace jobsite
