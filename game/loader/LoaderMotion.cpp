/*
 * Moves parts by one frame's step, scaled by frame time so the rate doesn't hang on the frame
 * rate. Nothing is kept between calls: a slide reads the part's position afresh, while a joint's
 * angles belong to the caller.
 */
#include "game/loader/LoaderMotion.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace jobsite::game::loader {

void slideStep(Transform& part, Vec3 target, float speed) {
    const Vec3 p = part.localPosition();
    const float d = speed * Time::deltaTime();
    const Vec3 delta = target - p;
    const float distance = std::sqrt(glm::dot(delta, delta));
    // The zero test guards the division below. At speed 2 and 0.02 s, d is 0.04, so a part 0.03
    // away lands on the target; a negative d moves away from it and skips the landing.
    if (distance == 0.0f || (d >= 0.0f && distance <= d)) {
        part.setLocalPosition(target);
        return;
    }
    part.setLocalPosition(p + delta / distance * d);
}

void jointStep(Transform& joint, Vec3& angles, int axis, float sign, float speed, float min,
               float max) {
    if (axis >= 0 && axis <= 2) {
        const float turned = angles[axis] + sign * speed * Time::deltaTime();
        // From 44 degrees, 30 per second over 0.1 s gives 47, which a max of 45 cuts to 45.
        angles[axis] = math::clamp(turned, min, max);
    }
    joint.setLocalEulerAngles(angles);
}

void aimRamPair(const Ref<Transform>& end1, const Ref<Transform>& end2) {
    if (!end1 || !end2) {
        return;
    }
    end1->lookAt(end2->position(), end1->up());
    end2->lookAt(end1->position(), end2->up());
}

void setPitch(const Ref<AudioSource>& sound, float pitch) {
    if (AudioSource* source = sound.get()) {
        source->setPitch(pitch);
    }
}

Ref<AudioSource> ownWorkSound(const Component& owner, const char* who) {
    AudioSource* source = owner.getComponent<AudioSource>();
    if (!source) {
        logLine(owner.object().path() + "#" + who +
                ": no AudioSource on this object; the working sound stays silent");
    }
    return Ref<AudioSource>(source);
}

} // namespace jobsite::game::loader
