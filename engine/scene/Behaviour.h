#pragma once
// A component with an enabled flag and the game's hooks. Every hook is optional; the frame
// loop calls only those a type overrides (see TypeRegistry's hook bits). An exception thrown
// out of a hook is logged with the component's path and the frame goes on.
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/sequence/Sequence.h"

#include <string>
#include <type_traits>

namespace jobsite {

class Collider;

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool enabledSelf() const override { return enabled_; }

    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    // A collider entered / left a trigger volume; both objects' behaviours are told, with
    // `other` the collider of the other object.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}

    // Runs the sequence up to its first wait now; it then resumes each frame after update().
    // Sequences end when this behaviour's object is deactivated or destroyed, or its scene
    // unloads. Returns 0 when nothing is left running (or the object is inactive).
    SequenceId startSequence(Sequence sequence, std::string name = {});
    void stopSequence(SequenceId id);
    void stopSequence(const std::string& name);
    void stopAllSequences();

    bool started() const { return started_; }
    void markStarted() { started_ = true; } // the frame loop's, just before start()
    uint32_t hooks() const { return hooks_; }
    // "enabled" is read, dumped and copied by the content layer for every behaviour, so a
    // describe() of a subclass need not name it.

private:
    friend class Scene;
    friend class SceneObject;
    bool enabled_ = true;
    bool started_ = false;
    uint32_t hooks_ = 0;
};

template <class T> constexpr uint32_t hookMaskOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        uint32_t m = 0;
        if (!std::is_same_v<decltype(&T::fixedUpdate), void (Behaviour::*)()>) {
            m |= kHookFixedUpdate;
        }
        if (!std::is_same_v<decltype(&T::update), void (Behaviour::*)()>) {
            m |= kHookUpdate;
        }
        if (!std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>) {
            m |= kHookLateUpdate;
        }
        return m;
    }
}

template <class T> const ComponentType& TypeRegistry::add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    return insert(ComponentType{std::move(name), std::type_index(typeid(T)),
                                [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
                                hookMaskOf<T>(), false});
}

template <class T> const ComponentType& TypeRegistry::of() {
    static const ComponentType* cached = nullptr;
    if (!cached) {
        cached = find(std::type_index(typeid(T)));
        if (!cached) {
            cached = &add<T>(demangle(typeid(T).name()));
        }
    }
    return *cached;
}

} // namespace jobsite
