#pragma once
// The box trailer's three hinged covers (left, right, back): the openTrailer key of the key
// table opens them all and the next press closes them; they glide toward their targets.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace jobsite::game {

class KeyController;

class Trailer2 : public Behaviour {
public:
    void describe(Describe& d) override;
    void start() override;
    void update() override;

    Ref<KeyController> keyControllerScript;
    Ref<Transform> cover0;        // left
    Ref<Transform> cover1;        // right
    Ref<Transform> cover2;        // back
    float angelFB_coverLeft = 0;  // degrees open
    float angelFB_coverRight = 0; // degrees open
    float angelFB_coverBack = 0;  // degrees open
    float smooth = 0.3f;
    Quat tRotation_coverLeft = math::identity(); // target local rotations, taken at start
    Quat tRotation_coverRight = math::identity();
    Quat tRotation_coverBack = math::identity();
    bool a = true; // closed: the next press opens
};

} // namespace jobsite::game
