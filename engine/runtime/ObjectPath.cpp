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

// Depth first in scene order over the loaded scenes, active objects only.
template <class F> void eachActive(F&& f) {
    for (Scene* s : SceneManager::loaded()) {
        std::vector<SceneObject*> stack(s->roots().rbegin(), s->roots().rend());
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
        body->setVelocity({0, 0, 0});
        body->setAngularVelocity({0, 0, 0});
    }
}

} // namespace jobsite
