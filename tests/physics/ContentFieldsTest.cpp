/*
 * Exercises the text route into physics components: finding a type by its class name, dumping a
 * live component, and writing a single field from text. The field test keeps working on one
 * falling crate: it dumps and freezes the body, then adds a joint to the same object and a wheel
 * on a child of it. Written values are read back through the typed getters, so text and engine
 * state must agree.
 */
#include "PhysicsFixture.h"
#include "engine/content/Dump.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/TypeRegistry.h"

namespace jobsite::testing {
namespace {

using ContentFieldsTest = PhysicsTest;

TEST_F(ContentFieldsTest, TypesRegisterUnderTheirClassNames) {
    for (const char* name :
         {"RigidBody", "BoxCollider", "SphereCollider", "CapsuleCollider", "CylinderCollider",
          "WheelCollider", "ConfigurableJoint", "FixedJoint", "ConstantForce"}) {
        EXPECT_NE(TypeRegistry::find(std::string_view(name)), nullptr) << name;
    }
}

TEST_F(ContentFieldsTest, DumpsShowLiveStateAndWrittenFieldsTakeEffect) {
    SceneObject& o = box("Crate", {0, 10, 0}, {1, 1, 1}, 10);
    frames(10);
    std::string dump = dumpComponent(*o.getComponent<RigidBody>());
    EXPECT_NE(dump.find("\"velocity\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"isKinematic\":false"), std::string::npos) << dump;
    std::string error;
    // Written as automation or content would: the body stops falling at once.
    ASSERT_TRUE(setFieldFromText(*o.getComponent<RigidBody>(), "isKinematic", "true", error))
        << error;
    // Taken after the write and compared exactly: gravity does not move a kinematic body, so ten
    // more frames must leave y unchanged.
    float y = o.transform().position().y;
    frames(10);
    EXPECT_EQ(o.transform().position().y, y);

    auto* joint = o.addComponent<ConfigurableJoint>();
    // An enum goes in by name as a quoted string, so the quotes are part of the text; the bool
    // above is bare.
    ASSERT_TRUE(setFieldFromText(*joint, "yMotion", "\"Limited\"", error)) << error;
    ASSERT_TRUE(setFieldFromText(*joint, "linearLimit", R"({"limit": 2.5})", error)) << error;
    EXPECT_EQ(joint->yMotion(), ConfigurableJointMotion::Limited);
    EXPECT_EQ(joint->linearLimit().limit, 2.5f);

    SceneObject& w = scene().createObject("Wheel", &o.transform());
    auto* wheel = w.addComponent<WheelCollider>();
    ASSERT_TRUE(setFieldFromText(*wheel, "suspensionSpring", R"({"spring": 50000})", error))
        << error;
    EXPECT_EQ(wheel->suspensionSpring().spring, 50000);
    // The text held spring alone. Damper must still read 4500, which this test never set, so a
    // member left out must not be zeroed.
    EXPECT_EQ(wheel->suspensionSpring().damper, 4500);
    dump = dumpComponent(*wheel);
    for (const char* field : {"\"rpm\"", "\"isGrounded\"", "\"motorTorque\"", "\"forwardFriction\"",
                              "\"extremumSlip\":0.4", "\"asymptoteValue\":0.75"}) {
        EXPECT_NE(dump.find(field), std::string::npos) << field << " in " << dump;
    }
}

} // namespace
} // namespace jobsite::testing
