/*
 * Registers one rule for each of several engine component types, under the type's name. A rule
 * looks at a loaded component and returns its problems as text, one "field: what is wrong" line
 * each, or nothing if it finds none. The helpers build those lines, so a rule can simply join
 * their results.
 */
#include "engine/runtime/ContentRules.h"

#include "engine/content/Assets.h"
#include "engine/content/ContentCheck.h"
#include "engine/core/Errors.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"

#include <cmath>
#include <string>

namespace jobsite {
namespace {

// std::to_string() writes six decimals: 0.5 comes as "0.500000" and ends as "0.5", while 100
// becomes "100." and then "100". The point stops the stripping before it reaches the zeros of the
// whole part. "inf" and "nan" pass through unchanged.
std::string number(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    return s;
}

// "field: must be above 0, got X\n" for a size that is 0, negative or not a number.
std::string positive(const char* field, float v) {
    // Infinity is refused as well; the comparison alone would let it through.
    return std::isfinite(v) && v > 0
               ? ""
               : std::string(field) + ": must be above 0, got " + number(v) + "\n";
}

// A texture path must name a file inside the content folder.
std::string texture(const std::string& field, const std::string& path) {
    // No path means no texture, which is allowed.
    if (path.empty()) {
        return "";
    }
    try {
        // A path that cannot be normalised throws; the catch below makes it a problem line like
        // the others, so the rest of the component is still checked.
        std::string clean = Assets::normalise(path);
        return Assets::exists(clean) ? "" : field + ": no file " + printableText(clean) + "\n";
    } catch (const ContentError& e) {
        return field + ": " + e.what() + "\n";
    }
}

} // namespace

void registerEngineContentRules() {
    // The casts in these rules are unchecked, so each name must belong to the type its rule casts
    // to.
    addContentRule("RigidBody", [](const Component& c) {
        const auto& body = static_cast<const RigidBody&>(c);
        std::string problems = positive("mass", body.mass());
        // Bullet takes one body per object; a second would fight the first for the transform.
        if (body.object().getComponents<RigidBody>().front() != &body) {
            problems += ": a second one on this object; an object has at most one\n";
        }
        return problems;
    });
    addContentRule("BoxCollider", [](const Component& c) {
        Vec3 size = static_cast<const BoxCollider&>(c).size();
        std::string problems;
        // Written as a negated "all above 0" so that NaN fails, since every comparison with it is
        // false. An infinite side makes the sum infinite or NaN, so one isfinite covers all three.
        if (!(size.x > 0 && size.y > 0 && size.z > 0) || !std::isfinite(size.x + size.y + size.z)) {
            problems = "size: every side must be above 0, got [" + number(size.x) + ", " +
                       number(size.y) + ", " + number(size.z) + "]\n";
        }
        return problems;
    });
    addContentRule("SphereCollider", [](const Component& c) {
        return positive("radius", static_cast<const SphereCollider&>(c).radius());
    });
    // One rule serves both types because it reads only what AxisCollider offers.
    for (const char* axis : {"CapsuleCollider", "CylinderCollider"}) {
        addContentRule(axis, [](const Component& c) {
            const auto& collider = static_cast<const AxisCollider&>(c);
            return positive("radius", collider.radius()) + positive("height", collider.height());
        });
    }
    addContentRule("WheelCollider", [](const Component& c) {
        return positive("radius", static_cast<const WheelCollider&>(c).radius());
    });
    addContentRule("MeshRenderer", [](const Component& c) {
        const auto& renderer = static_cast<const MeshRenderer&>(c);
        std::string problems;
        for (std::size_t i = 0; i < renderer.materials.size(); ++i) {
            // An empty slot is skipped but still counted, so the index in the message matches the
            // component's own list.
            if (const auto& m = renderer.materials[i]) {
                problems += texture("materials[" + std::to_string(i) + "].texture", m->texture);
            }
        }
        return problems;
    });
    addContentRule("UIImage", [](const Component& c) {
        return texture("sprite", static_cast<const UIImage&>(c).sprite);
    });
}

} // namespace jobsite
