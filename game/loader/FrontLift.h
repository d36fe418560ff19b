#pragma once
// The loader's two front stabiliser feet, left and right, each slid by its own keyboard group
// between two stored local positions; the rear arm's working sound rises while they move.
#include "engine/input/KeyCode.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace jobsite {
class Transform;
} // namespace jobsite

namespace jobsite::game {

class RearArron;

class FrontLift : public Behaviour {
public:
    void describe(Describe& d) override;
    // The player's stored bindings of these keys go over the content's.
    void awake() override;
    void start() override;
    void update() override;

    void FrontliftupL();    // left toward forwardPos_L
    void FrontliftdowenL(); // left toward rearPos_L
    void FrontliftupR();
    void FrontliftdowenR();

    Ref<Transform> targetA_L, targetB_R;
    float speed = 0; // units per second, both sides
    KeyCode KeyFOR_L = KeyCode::None, KeyAB_L = KeyCode::None, KeyBAK_L = KeyCode::None;
    Vec3 forwardPos_L{0, 0, 0}, rearPos_L{0, 0, 0};
    KeyCode KeyFOR_R = KeyCode::None, KeyAB_R = KeyCode::None, KeyBAK_R = KeyCode::None;
    Vec3 forwardPos_R{0, 0, 0}, rearPos_R{0, 0, 0};
    Ref<RearArron> soundG; // whose audioF is pitched
};

} // namespace jobsite::game
