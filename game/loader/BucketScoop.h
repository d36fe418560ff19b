#pragma once
// The front bucket's lip taking a loose box off the ground: while a light box stands in the
// bucket's mouth, its bottom below the lip, and the bucket comes on over the ground, the box
// rides up over the lip at the ramp's slope (as the cutting edge would slide under it) instead of
// being shoved along the ground. Sits at the lip, on the floor's top surface, forward out of the
// bucket, with a trigger volume over the mouth on the same object.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace jobsite {
class BoxCollider;
class SceneObject;
} // namespace jobsite

namespace jobsite::game {

class BucketScoop : public Behaviour {
public:
    void describe(Describe& d) override;
    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    float maxLoad = 400;    // kg: heavier bodies (machines, crates for the trucks) are left alone
    float halfWidth = 1.1f; // metres either side of the lip's middle a box is taken
    float reach = 0.35f;    // metres ahead of the lip a box's near face may be
    float rampSlope = 0.6f; // rise per metre the bucket comes on

    // A collider of `cargo` lies in this bucket's mouth: carried, pushed, or just tipped out.
    bool inMouth(const SceneObject& cargo) const;
    // `cargo` lies in this bucket's mouth, held up by the bucket: the bucket carries it.
    bool holds(const SceneObject& cargo) const;
    // The same two for any bucket in the loaded scenes.
    static bool inAnyMouth(const SceneObject& cargo);
    static bool inAnyBucket(const SceneObject& cargo);

private:
    struct Inside {
        Ref<BoxCollider> box;
        int contacts = 0;
    };
    const BoxCollider* mouthBox(const SceneObject& cargo) const;
    // Lifts the box's body as the lip comes under it; a physics step.
    void scoop(const BoxCollider& box);

    std::vector<Inside> inside_;
};

} // namespace jobsite::game
