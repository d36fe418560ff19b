#pragma once
// A self-contained wheel drive for any wheeled vehicle: no key table, no horn, no needle; the
// left Shift key is its hand brake, and it starts its engine sound itself.
#include "game/vehicles/WheelDrive.h"

namespace jobsite::game {

class CarControllerEX : public WheelDrive {
public:
    void describe(Describe& d) override;
    void start() override;
    void fixedUpdate() override;
    void update() override;

protected:
    KeyCode handBrakeKey() const override { return KeyCode::LeftShift; }
    bool feedsNeedle() const override { return false; }
};

} // namespace jobsite::game
