/*
 * Turns the words of a wait into a ScriptWait and answers, as often as asked, whether it holds in
 * the scene at that moment. parseScriptWait() works on text alone; scriptWaitMet() and
 * describeScriptWaitState() look the path up afresh on each call, so objects may appear or vanish
 * between two calls. Nothing is kept here from one call to the next: counting frames against
 * `seconds` is left to the caller.
 */
#include "engine/runtime/ScriptWait.h"

#include "engine/physics/RigidBody.h"
#include "engine/runtime/ObjectPath.h"
#include "engine/runtime/ScriptNumber.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <cstdio>

namespace jobsite {
namespace {

// A body counts as still below these: slower than a walking ant, turning slower than 3°/s.
constexpr float kStillSpeed = 0.05f;
constexpr float kStillSpin = 0.05f;

// The object's own body comes first, then one above it, so a path to a part without a body is
// judged by the body that carries it.
RigidBody* bodyOf(const SceneObject& o) {
    if (RigidBody* b = o.getComponent<RigidBody>()) {
        return b;
    }
    return o.getComponentInParent<RigidBody>();
}

std::string format(const char* pattern, float a, float b) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, static_cast<double>(a), static_cast<double>(b));
    return text;
}

} // namespace

std::optional<ScriptWait> parseScriptWait(const std::string& rest,
                                          const std::vector<std::string>& words,
                                          std::string& error) {
    // Set up front so that every nullopt below carries the usage; only success clears it.
    error = "usage: until PATH near X Z R | until PATH still | until PATH shown|hidden"
            " [within S]";
    ScriptWait wait;
    size_t end = words.size();
    if (end >= 2 && words[end - 2] == "within") {
        if (!scriptNumber(words[end - 1], wait.seconds) || wait.seconds <= 0) {
            return std::nullopt;
        }
        end -= 2;
    }
    // The condition is the last keyword; everything before it is the path (names may hold spaces).
    size_t at = end;
    // Stops at word 1, so at least one word is left for the path: "near still near 1 2 3" has the
    // path "near still".
    for (size_t i = end; i-- > 1;) {
        const std::string& w = words[i];
        if (w == "near" || w == "still" || w == "shown" || w == "hidden") {
            at = i;
            break;
        }
    }
    if (at == end) {
        return std::nullopt;
    }
    const std::string& keyword = words[at];
    const size_t arguments = end - at - 1;
    if (keyword == "near") {
        if (arguments != 3 || !scriptNumber(words[at + 1], wait.x) ||
            !scriptNumber(words[at + 2], wait.z) || !scriptNumber(words[at + 3], wait.radius) ||
            wait.radius <= 0) {
            return std::nullopt;
        }
        wait.kind = ScriptWait::Kind::Near;
    } else if (arguments != 0) {
        return std::nullopt;
    } else {
        wait.kind = keyword == "still"   ? ScriptWait::Kind::Still
                    : keyword == "shown" ? ScriptWait::Kind::Shown
                                         : ScriptWait::Kind::Hidden;
    }
    // The path is the text before the keyword's word in `rest`.
    size_t cut = 0;
    // Each search starts behind the word before it. In "Linear Gate near 1 2 3" a plain search for
    // "near" would hit inside "Linear"; this one passes "Linear" and "Gate" first and cuts at 12.
    for (size_t i = 0; i <= at; ++i) {
        cut = rest.find(words[i], cut);
        if (i < at) {
            cut += words[i].size();
        }
    }
    wait.path = rest.substr(0, cut);
    while (!wait.path.empty() && (wait.path.back() == ' ' || wait.path.back() == '\t')) {
        wait.path.pop_back();
    }
    error.clear();
    return wait;
}

bool scriptWaitMet(const ScriptWait& wait, std::string& error) {
    std::string missing;
    SceneObject* o = resolveObjectPath(wait.path, missing);
    switch (wait.kind) {
    case ScriptWait::Kind::Shown:
        return o && o->activeInHierarchy();
    case ScriptWait::Kind::Hidden:
        // An object that is not in the scene counts as hidden, so the lookup's error text is
        // dropped.
        return !o || !o->activeInHierarchy();
    case ScriptWait::Kind::Near: {
        if (!o) {
            error = missing;
            return false;
        }
        const Vec3 p = o->transform().position();
        // Height is left out, and a distance equal to the radius counts.
        return std::hypot(p.x - wait.x, p.z - wait.z) <= wait.radius;
    }
    case ScriptWait::Kind::Still: {
        if (!o) {
            error = missing;
            return false;
        }
        RigidBody* body = bodyOf(*o);
        if (!body) {
            error = "'" + wait.path + "' has no body to be still";
            return false;
        }
        // One moment below both limits is enough; the body need not stay there.
        return glm::length(body->velocity()) < kStillSpeed &&
               glm::length(body->angularVelocity()) < kStillSpin;
    }
    }
    return false;
}

std::string describeScriptWaitState(const ScriptWait& wait) {
    std::string ignored;
    SceneObject* o = resolveObjectPath(wait.path, ignored);
    if (!o) {
        return "it is not in the scene";
    }
    const Vec3 p = o->transform().position();
    std::string s = format("it is at (%.2f, %.2f)", p.x, p.z);
    if (RigidBody* body = bodyOf(*o)) {
        s += format(" moving at %.2f m/s, turning at %.2f rad/s", glm::length(body->velocity()),
                    glm::length(body->angularVelocity()));
    }
    if (!o->activeInHierarchy()) {
        s += ", hidden";
    }
    return s;
}

} // namespace jobsite
