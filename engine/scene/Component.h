#pragma once
// A part of a scene object. Components are owned by their object and created through
// SceneObject::addComponent<T>() or by content; never construct one on your own.
#include "engine/scene/Describe.h"
#include "engine/scene/Object.h"

#include <string>
#include <string_view>

namespace jobsite {

class SceneObject;
class Transform;
struct ComponentType;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& object() const { return *owner_; }
    Transform& transform() const;
    const ComponentType& type() const { return *type_; }
    const std::string& typeName() const;

    // "/Root/Child#Type": where this component sits, for logs and dumps.
    std::string path() const;

    // Content fields and handlers; see Describe.h.
    virtual void describe(Describe&) {}

    // Lifecycle, called by the scene: awake once when the object is first active; onEnable and
    // onDisable each time the component becomes active and enabled / stops being so; onDestroy
    // before it goes. Engine components (bodies, colliders, lights) hook into these too.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // False only for a disabled behaviour (or light, collider...).
    virtual bool enabledSelf() const { return true; }
    bool isActiveAndEnabled() const;

    // Components of this object (and its children or parents), as SceneObject's finds; usable
    // with only this header included.
    template <class T> T* getComponent() const {
        return static_cast<T*>(findComponent(Where::Self, false, &isA<T>));
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(findComponent(Where::Children, includeInactive, &isA<T>));
    }
    template <class T> T* getComponentInParent() const {
        return static_cast<T*>(findComponent(Where::Parents, false, &isA<T>));
    }

protected:
    enum class Where { Self, Children, Parents };
    using Accepts = bool (*)(const Component*);
    template <class T> static bool isA(const Component* c) {
        return dynamic_cast<const T*>(c) != nullptr;
    }
    Component* findComponent(Where where, bool includeInactive, Accepts accepts) const;

    // For components with an enabled flag: call when it changes.
    void enabledChanged();

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool awoken_ = false;
    bool enableNotified_ = false; // onEnable ran without a matching onDisable yet
};

} // namespace jobsite
