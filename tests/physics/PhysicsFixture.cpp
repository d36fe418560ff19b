/*
 * Supplies the shared scenery and the trigger log. The ground has a collider but no body, so it
 * stays put, while a box gets both and can fall.
 */
#include "PhysicsFixture.h"

namespace jobsite::testing {

void TriggerLog::onTriggerEnter(Collider& other) {
    events.push_back("enter " + other.object().name());
}

void TriggerLog::onTriggerExit(Collider& other) {
    events.push_back("exit " + other.object().name());
}

SceneObject& PhysicsTest::ground() {
    SceneObject& g = scene().createObject("Ground");
    g.transform().setPosition({0, -0.5f, 0});
    // Centred at y = -0.5 and 1 m high, so a 1 m crate rests with its origin at 0.5.
    g.addComponent<BoxCollider>()->setSize({2000, 1, 2000});
    return g;
}

SceneObject& PhysicsTest::box(const std::string& name, Vec3 position, Vec3 size, float mass) {
    SceneObject& o = scene().createObject(name);
    o.transform().setPosition(position);
    o.addComponent<RigidBody>()->setMass(mass);
    o.addComponent<BoxCollider>()->setSize(size);
    return o;
}

} // namespace jobsite::testing
