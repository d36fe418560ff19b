/*
 * Keeps a scene's object tree, its destruction queue and the cached behaviour lists. Objects are
 * owned by objects_, while roots_, the pending queues and the caches hold plain pointers into it,
 * so whatever frees or moves an object has to update those too. Creation goes through make, and
 * destruction is only queued until flushDestroyed runs the final hooks and frees the memory.
 * Changes to the tree mark the caches stale, and the next call that needs one rebuilds it.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/HookCall.h"

#include <algorithm>
#include <unordered_set>

namespace jobsite {

Scene::Scene(std::string name, int buildIndex)
    : name_(std::move(name))
    , buildIndex_(buildIndex) {}

// Objects end while the services still exist, so an onDisable or onDestroy can still use them.
Scene::~Scene() {
    unload();
    services_.clear();
}

// An object is linked either under its parent or in roots_, never in both. The caches are marked
// stale before refreshActive, so code run from there does not get a list that lacks the new
// object.
SceneObject& Scene::make(std::string name, Transform* parent, bool live) {
    objects_.push_back(std::make_unique<SceneObject>(this, std::move(name)));
    SceneObject& o = *objects_.back();
    o.live_ = live;
    if (parent) {
        o.transform_->parent_ = parent;
        parent->children_.push_back(o.transform_);
    } else {
        roots_.push_back(&o);
    }
    structureChanged();
    // An unborn object skips this; bringToLife does it later for its whole subtree.
    if (live) {
        o.refreshActive(parent ? parent->object().activeInHierarchy() : true);
    }
    return o;
}

SceneObject& Scene::createObject(std::string name, Transform* parent) {
    return make(std::move(name), parent, true);
}

SceneObject& Scene::createUnborn(std::string name, Transform* parent) {
    return make(std::move(name), parent, false);
}

void Scene::bringToLife(SceneObject& root) {
    std::vector<SceneObject*> subtree;
    collectSubtree(root, subtree);
    // The whole subtree turns live before refreshActive, so no object wakes while others in the
    // subtree are still unborn.
    for (SceneObject* o : subtree) {
        o->live_ = true;
    }
    Transform* p = root.transform().parent();
    root.refreshActive(p ? p->object().activeInHierarchy() : true);
}

// Gives -1 for an object that is not a root of this scene, such as a child.
int Scene::rootIndex(const SceneObject& o) const {
    auto it = std::find(roots_.begin(), roots_.end(), &o);
    return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void Scene::addRoot(SceneObject& o) {
    roots_.push_back(&o);
    structureChanged();
}

void Scene::removeRoot(SceneObject& o) {
    std::erase(roots_, &o);
    structureChanged();
}

void Scene::collectSubtree(SceneObject& o, std::vector<SceneObject*>& out) const {
    out.push_back(&o);
    for (Transform* c : o.transform().children()) {
        collectSubtree(c->object(), out);
    }
}

// The flag keeps an object from being queued twice, however often it is asked for in one frame.
void Scene::requestDestroy(SceneObject& o) {
    if (!o.destroyRequested_) {
        o.destroyRequested_ = true;
        pendingObjects_.push_back(&o);
    }
}

void Scene::requestDestroy(Component& c) {
    if (c.type().builtIn) {
        return; // a transform goes only with its object
    }
    if (!c.destroyRequested_) {
        c.destroyRequested_ = true;
        pendingComponents_.push_back(&c);
    }
}

// Runs the closing hooks that match what the component has been through: onDisable only if its
// enabling was notified, onDestroy only if it awoke. callHook catches exceptions, so a failing
// onDisable does not prevent onDestroy.
void Scene::endComponent(Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        b->stopAllSequences();
    }
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        callHook(c, "onDisable", [&] { c.onDisable(); });
    }
    if (c.awoken_) {
        callHook(c, "onDestroy", [&] { c.onDestroy(); });
    }
}

void Scene::flushDestroyed() {
    // onDestroy may destroy more; go round until nothing is left.
    while (hasPendingDestroy()) {
        // The queues are emptied into locals because hooks below may queue more; those requests
        // land in the members and wait for the next round.
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        std::unordered_set<SceneObject*> doomedObjects;
        auto roots = std::move(pendingObjects_);
        pendingObjects_.clear();
        std::vector<SceneObject*> doomed;
        // The set removes duplicates and the vector keeps the order. With /A/B queued before /A, B
        // is added first; the walk from A then adds A and is refused B, so each object ends once.
        for (SceneObject* r : roots) {
            if (!doomedObjects.contains(r)) {
                std::vector<SceneObject*> sub;
                collectSubtree(*r, sub);
                for (SceneObject* o : sub) {
                    if (doomedObjects.insert(o).second) {
                        doomed.push_back(o);
                    }
                }
            }
        }
        // Two phases: every sequence that could touch a doomed object stops first.
        for (SceneObject* o : doomed) {
            for (auto& c : o->components_) {
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                    b->stopAllSequences();
                }
            }
        }
        for (Component* c : components) {
            // A component of a doomed object is left to the loop below, which ends it with its
            // object; handling it here as well would run its hooks twice.
            if (!doomedObjects.contains(&c->object())) {
                endComponent(*c);
                auto& list = c->object().components_;
                std::erase_if(list,
                              [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
                structureChanged();
            }
        }
        for (SceneObject* o : doomed) {
            // Components end in reverse order, last added first. The test comes before the
            // decrement takes effect, so the unsigned index stops cleanly at 0.
            for (size_t i = o->components_.size(); i-- > 0;) {
                endComponent(*o->components_[i]);
            }
        }
        // An onDestroy above may have asked for more of what goes now (a scene unload takes
        // everything); those requests would point into freed objects in the next round.
        std::erase_if(pendingComponents_,
                      [&](Component* c) { return doomedObjects.contains(&c->object()); });
        std::erase_if(pendingObjects_, [&](SceneObject* o) { return doomedObjects.contains(o); });
        // The parent's child list and roots_ hold plain pointers, so the links are cut while the
        // objects still exist. Only requested objects need this; their descendants go along with
        // them.
        for (SceneObject* o : roots) {
            if (o->transform().parent()) {
                o->transform().detachFromParent();
            } else {
                std::erase(roots_, o);
            }
        }
        std::erase_if(objects_, [&](const std::unique_ptr<SceneObject>& p) {
            return doomedObjects.contains(p.get());
        });
        structureChanged();
    }
}

void Scene::unload() {
    for (SceneObject* r : roots_) {
        requestDestroy(*r);
    }
    flushDestroyed();
}

// For "/A/B/C" the root name is "A" and "B/C" is looked up below it. When a root matches but the
// rest does not, the search goes on, so a second root named A gets its turn. Null for text without
// a leading slash.
SceneObject* Scene::findByPath(std::string_view path) const {
    if (path.empty() || path[0] != '/') {
        return nullptr;
    }
    path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (SceneObject* r : roots_) {
        if (r->name() == rootName) {
            if (slash == std::string_view::npos) {
                return r;
            }
            if (Transform* t = r->transform().find(path.substr(slash + 1))) {
                return &t->object();
            }
        }
    }
    return nullptr;
}

// A text with a slash counts as a path, so "A/B" is read as "/A/B". A plain name gives the first
// active match in scene order.
SceneObject* Scene::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string p;
        if (nameOrPath[0] != '/') {
            p.push_back('/');
        }
        p.append(nameOrPath);
        SceneObject* o = findByPath(p);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    SceneObject* found = nullptr;
    visitActive([&](const SceneObject& o) {
        if (o.name() == nameOrPath) {
            found = const_cast<SceneObject*>(&o);
            return true;
        }
        return false;
    });
    return found;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    visitActive([&](const SceneObject& o) {
        if (o.tag() == tag) {
            out.push_back(const_cast<SceneObject*>(&o));
        }
        return false;
    });
    return out;
}

const std::vector<Behaviour*>& Scene::behaviours() {
    if (orderDirty_) {
        order_.clear();
        // Roots and children are pushed in reverse so that they pop in order. With roots A and B,
        // and C and D under A, the visits run A, C, D, B.
        std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            for (auto& c : o->components_) {
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                    order_.push_back(b);
                }
            }
            const auto& ch = o->transform().children();
            for (auto it = ch.rbegin(); it != ch.rend(); ++it) {
                stack.push_back(&(*it)->object());
            }
        }
        orderDirty_ = false;
    }
    return order_;
}

// Lists behaviours by their object's activity alone, so a disabled behaviour on an active object
// is included. The returned list is the cache itself and is refilled by the first call after a
// change.
const std::vector<Behaviour*>& Scene::liveBehaviours() {
    if (liveDirty_) {
        live_.clear();
        visitActive([&](const SceneObject& o) {
            for (auto& c : o.components_) {
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                    live_.push_back(b);
                }
            }
            return false;
        });
        liveDirty_ = false;
    }
    return live_;
}

// Only a root from another scene can move; any other call does nothing. Ownership pointers are
// moved, not the objects, so addresses and refs stay valid.
void Scene::adopt(SceneObject& root, Scene& from) {
    if (&from == this || root.transform().parent()) {
        return;
    }
    std::vector<SceneObject*> sub;
    from.collectSubtree(root, sub);
    std::unordered_set<SceneObject*> moving(sub.begin(), sub.end());
    for (auto& p : from.objects_) {
        if (p && moving.contains(p.get())) {
            p->scene_ = this;
            objects_.push_back(std::move(p));
        }
    }
    // The moves left null slots behind; they are swept afterwards so that the loop above does not
    // erase from the vector it walks.
    std::erase_if(from.objects_, [](const std::unique_ptr<SceneObject>& p) { return !p; });
    std::erase(from.roots_, &root);
    roots_.push_back(&root);
    // Anything already queued for destruction in the old scene goes with it.
    for (SceneObject* o : sub) {
        // A request left in the old queue would point at an object that scene no longer owns.
        // erase returns how many it removed, so only requests that were queued carry over.
        if (std::erase(from.pendingObjects_, o)) {
            pendingObjects_.push_back(o);
        }
        for (auto& c : o->components_) {
            if (std::erase(from.pendingComponents_, c.get())) {
                pendingComponents_.push_back(c.get());
            }
        }
    }
    from.structureChanged();
    structureChanged();
}

} // namespace jobsite
