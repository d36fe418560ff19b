#pragma once
// What hangs on the hook block: the cargo joints fixed to it. A cargo tells the hook's record
// as it is connected, so the crane's aids weigh the load each step without searching the
// scene. A joint that has gone, is switched off or holds to another body no longer counts.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace jobsite {
class FixedJoint;
class RigidBody;
} // namespace jobsite

namespace jobsite::game {

class HookLoad : public Component {
public:
    // The record on `hook`'s object, added when it has none.
    static HookLoad& of(RigidBody& hook);

    // `joint` (on the cargo) now fixes its body to this hook block.
    void hang(FixedJoint& joint);
    // kg of the bodies the live joints hold to this hook block; the block itself not counted.
    float hangingMass();

private:
    std::vector<Ref<FixedJoint>> joints_;
};

} // namespace jobsite::game
