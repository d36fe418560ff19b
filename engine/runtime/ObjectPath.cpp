/*
 * Turns the names scripts use into live objects, and objects back into paths. Names that start
 * with @ go through firstCarrying(), which walks the active objects; other object paths go to
 * findByPath(). Both resolvers report failure by filling the error text and returning null or
 * false, and they leave that text untouched on success. findPaths() shares the same walk but goes
 * on past the first match.
 */
#include "engine/runtime/ObjectPath.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"

namespace jobsite {
namespace {

bool carries(const SceneObject& o, const std::string& type) {
    for (auto& c : o.components()) {
        if (c->typeName() == type) {
            return true;
        }
    }
    return false;
}

// Active objects of the loaded scenes, depth first in scene order; f returns true to stop.
template <class F> void eachActive(F&& f) {
    bool stopped = false;
    for (Scene* s : SceneManager::loaded()) {
        // The assignment does two jobs: its value ends this scene's visit, and the kept flag ends
        // the loop over the scenes too.
        s->visitActive([&](SceneObject& o) { return stopped = f(o); });
        if (stopped) {
            return;
        }
    }
}

SceneObject* firstCarrying(const std::string& type) {
    SceneObject* found = nullptr;
    eachActive([&](SceneObject& o) {
        if (carries(o, type)) {
            found = &o;
            return true;
        }
        return false;
    });
    return found;
}

} // namespace

SceneObject* resolveObjectPath(const std::string& text, std::string& error) {
    if (!text.empty() && text[0] == '@') {
        std::string type = text.substr(1);
        SceneObject* o = firstCarrying(type);
        if (!o) {
            error = "no active object carries " + type;
        }
        return o;
    }
    Object* found = findByPath(text);
    if (auto* o = dynamic_cast<SceneObject*>(found)) {
        return o;
    }
    // A path ending in #Type finds a component, and its object is what the caller gets. A null
    // result fails both casts and falls through to the error.
    if (auto* c = dynamic_cast<Component*>(found)) {
        return &c->object();
    }
    error = "no object at '" + text + "'";
    return nullptr;
}

bool resolveHandlerTarget(const std::string& text, std::string& target, std::string& error) {
    if (!text.empty() && text[0] == '@') {
        auto dot = text.find('.');
        if (dot == std::string::npos) {
            error = "expected @Type.handler";
            return false;
        }
        std::string type = text.substr(1, dot - 1);
        SceneObject* o = firstCarrying(type);
        if (!o) {
            error = "no active object carries " + type;
            return false;
        }
        // substr(dot) keeps the dot: "@Door.open" with Door on /Yard/Gate becomes
        // "/Yard/Gate#Door.open".
        target = o->path() + "#" + type + text.substr(dot);
        return true;
    }
    if (text.find('#') == std::string::npos ||
        text.find('.', text.find('#')) == std::string::npos) {
        error = "expected PATH#Type.handler or @Type.handler";
        return false;
    }
    target = text;
    return true;
}

std::vector<std::string> findPaths(const std::string& query) {
    std::vector<std::string> out;
    bool byTag = query.rfind("tag:", 0) == 0;
    std::string key = byTag ? query.substr(4) : query;
    eachActive([&](SceneObject& o) {
        if (byTag ? o.tag() == key : carries(o, key)) {
            out.push_back(o.path());
        }
        return false;
    });
    return out;
}

void moveObject(SceneObject& o, Vec3 worldPosition) {
    o.transform().setPosition(worldPosition);
    if (auto* body = o.getComponent<RigidBody>()) {
        // Without this the body would carry its old speed and spin on from the new place.
        body->setVelocity({0, 0, 0});
        body->setAngularVelocity({0, 0, 0});
    }
}

} // namespace jobsite
