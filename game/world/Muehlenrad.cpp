/*
 * Adds up frame time times kSpeed, so a 0.02 s frame turns the wheel one degree; start discards
 * any loaded angle.
 */
#include "game/world/Muehlenrad.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace jobsite::game {

void Muehlenrad::describe(Describe& d) {
    d.field("zrot", zrot);
}

void Muehlenrad::start() {
    zrot = 0;
}

void Muehlenrad::update() {
    zrot += Time::deltaTime() * kSpeed;
    transform().setLocalEulerAngles({0, 0, zrot});
}

} // namespace jobsite::game
