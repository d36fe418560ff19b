// Triggers: which colliders overlap a trigger volume after each step, and the enter and exit
// events that follow.
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/HookCall.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <vector>

namespace jobsite::physics {
namespace {

// A trigger counts a contact point this close (metres; negative is overlap).
constexpr float kTriggerSlop = 0.0f;

// A behaviour that is about to go (its object or an ancestor is being destroyed) hears no
// more trigger events.
bool goingAway(const Component& c) {
    if (c.destroyRequested()) {
        return true;
    }
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        if (t->object().destroyRequested()) {
            return true;
        }
    }
    return false;
}

void deliver(Collider& self, Collider& other, bool enter) {
    SceneObject* targets[2] = {&self.object(), nullptr};
    if (RigidBody* body = self.attachedRigidbody(); body && &body->object() != targets[0]) {
        targets[1] = &body->object();
    }
    for (SceneObject* o : targets) {
        if (!o) {
            continue;
        }
        // By index: a hook may add components to the object.
        for (size_t i = 0; i < o->components().size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(o->components()[i].get());
            if (!b || goingAway(*b)) {
                continue;
            }
            if (enter) {
                callHook(*b, "onTriggerEnter", [&] { b->onTriggerEnter(other); });
            } else {
                callHook(*b, "onTriggerExit", [&] { b->onTriggerExit(other); });
            }
        }
    }
}

} // namespace

void BulletWorld::updateTriggers() {
    scratchPairs_.clear();
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (o0->getUserIndex() != int(ObjectKind::Trigger) &&
            o1->getUserIndex() != int(ObjectKind::Trigger)) {
            continue;
        }
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > kTriggerSlop) {
                continue;
            }
            ColliderRecord* c0 = recordOf(o0, pt.m_index0);
            ColliderRecord* c1 = recordOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || (!c0->owner && !c1->owner) ||
                (c0->owner && c0->owner == c1->owner)) {
                continue;
            }
            TriggerPair p;
            if (c0->serial < c1->serial) {
                p = {c0->serial, c1->serial, c0, c1};
            } else {
                p = {c1->serial, c0->serial, c1, c0};
            }
            scratchPairs_.push_back(p);
            break;
        }
    }
    std::sort(scratchPairs_.begin(), scratchPairs_.end());
    scratchPairs_.erase(std::unique(scratchPairs_.begin(), scratchPairs_.end()),
                        scratchPairs_.end());

    struct Event {
        Ref<Collider> a, b;
        bool enter;
        uint64_t lo, hi;
    };
    std::vector<Event> exits;
    std::vector<Event> enters;
    auto oldIt = pairs_.begin();
    auto newIt = scratchPairs_.begin();
    while (oldIt != pairs_.end() || newIt != scratchPairs_.end()) {
        if (newIt == scratchPairs_.end() || (oldIt != pairs_.end() && *oldIt < *newIt)) {
            exits.push_back({oldIt->a->collider, oldIt->b->collider, false, oldIt->lo, oldIt->hi});
            ++oldIt;
        } else if (oldIt == pairs_.end() || *newIt < *oldIt) {
            enters.push_back({newIt->a->collider, newIt->b->collider, true, newIt->lo, newIt->hi});
            ++newIt;
        } else {
            ++oldIt;
            ++newIt;
        }
    }
    pairs_.swap(scratchPairs_);
    // Exits first, so that moving from one volume into the next ends with the new one.
    for (const Event& e : exits) {
        dispatchTriggerEvent(e.a, e.b, false, e.lo, e.hi);
    }
    for (const Event& e : enters) {
        dispatchTriggerEvent(e.a, e.b, true, e.lo, e.hi);
    }
}

void BulletWorld::dispatchTriggerEvent(const Ref<Collider>& a, const Ref<Collider>& b, bool enter,
                                       uint64_t lo, uint64_t hi) {
    if (enter) {
        // An earlier hook of this step may have ended the pair (deactivated a collider).
        TriggerPair key{lo, hi, nullptr, nullptr};
        if (!std::binary_search(pairs_.begin(), pairs_.end(), key)) {
            return;
        }
    }
    if (Collider* ca = a.get(); ca && b.get()) {
        deliver(*ca, *b.get(), enter);
    }
    if (Collider* cb = b.get(); cb && a.get()) {
        deliver(*cb, *a.get(), enter);
    }
}

} // namespace jobsite::physics
