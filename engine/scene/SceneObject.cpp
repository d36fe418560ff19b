/*
 * Gives an object its transform, takes in components and decides when awake, onEnable and
 * onDisable run. Both setActive and a change of parent end in refreshActive, which compares the
 * new state with the cached one, calls the hooks here and then goes down to the children. A
 * component added to a live, active object is woken in attach instead. The two paths share the
 * awoken and enableNotified flags, which hold awake to one call and pair onDisable with an earlier
 * onEnable.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/HookCall.h"
#include "engine/scene/Scene.h"

namespace jobsite {

SceneObject::SceneObject(Scene* scene, std::string name)
    : scene_(scene)
    , name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    // Components keep a pointer to their type, so this one is static and outlives every object.
    // Its create gives null because the transform is made right here.
    static const ComponentType transformType{"Transform", std::type_index(typeid(Transform)),
                                             [] { return std::unique_ptr<Component>(); }, 0, true};
    t->owner_ = this;
    t->type_ = &transformType;
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

// Goes from the object up to its root and puts each name in front: "/Child" becomes "/Root/Child".
std::string SceneObject::path() const {
    std::string p;
    for (const Transform* t = transform_; t; t = t->parent()) {
        p.insert(0, "/" + t->object().name());
    }
    return p;
}

Component* SceneObject::addComponent(const ComponentType& type) {
    if (type.builtIn) {
        return transform_;
    }
    std::unique_ptr<Component> c = type.create();
    Component* raw = c.get();
    attach(std::move(c), type);
    return raw;
}

void SceneObject::attach(std::unique_ptr<Component> c, const ComponentType& type) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->type_ = &type;
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        b->hooks_ = type.hooks;
    }
    components_.push_back(std::move(c));
    if (scene_) {
        scene_->structureChanged();
    }
    if (live_ && activeInHierarchy_) {
        raw->awoken_ = true;
        callHook(*raw, "awake", [&] { raw->awake(); });
        // awake may have deactivated the object or disabled the component.
        if (activeInHierarchy_ && raw->enabledSelf() && !raw->enableNotified_) {
            // Set before the call, so that a nested state change inside onEnable neither repeats
            // it nor misses the matching onDisable.
            raw->enableNotified_ = true;
            callHook(*raw, "onEnable", [&] { raw->onEnable(); });
        }
    }
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    Transform* p = transform_->parent();
    refreshActive(p ? p->object().activeInHierarchy_ : true);
}

void SceneObject::hierarchyChanged() {
    if (scene_) {
        scene_->structureChanged();
    }
    Transform* p = transform_->parent();
    refreshActive(p ? p->object().activeInHierarchy_ : true);
}

void SceneObject::refreshActive(bool parentActive) {
    // Unborn objects count as inactive, so waking them later finds the change.
    bool now = live_ && parentActive && activeSelf_;
    // With an unchanged state the children's input is unchanged too, so the walk ends here.
    // Activating an object under an inactive parent stores the flag and stops at this test.
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    if (scene_) {
        scene_->activityChanged();
    }
    {
        {
            // Index loops: a hook may add components or objects, or flip the state again.
            for (size_t i = 0; i < components_.size() && activeInHierarchy_ == now; ++i) {
                Component* c = components_[i].get();
                if (now) {
                    if (!c->awoken_) {
                        c->awoken_ = true;
                        callHook(*c, "awake", [&] { c->awake(); });
                    }
                    if (activeInHierarchy_ && c->enabledSelf() && !c->enableNotified_) {
                        c->enableNotified_ = true;
                        callHook(*c, "onEnable", [&] { c->onEnable(); });
                    }
                } else {
                    // A component that was disabled all along got no onEnable and so gets no
                    // onDisable, but its sequences are stopped below all the same.
                    if (c->enableNotified_) {
                        c->enableNotified_ = false;
                        callHook(*c, "onDisable", [&] { c->onDisable(); });
                    }
                    if (auto* b = dynamic_cast<Behaviour*>(c)) {
                        b->stopAllSequences();
                    }
                }
            }
        }
    }
    // Children follow the state this object has now, which a hook above may have changed.
    auto children = transform_->children();
    // Works on a copy of the list, since hooks in the children may reparent them and change the
    // original.
    for (Transform* child : children) {
        child->object().refreshActive(activeInHierarchy_);
    }
}

} // namespace jobsite
