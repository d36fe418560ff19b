// The older cargo item: the cargo key attaches and releases it only with the hook inside its
// volume, and its slings are drawn while it hangs.
#include "game/crane/PropsOld.h"

#include "engine/input/Input.h"
#include "engine/ui/UIImage.h"
#include "game/crane/KeyController.h"
#include "tests/crane/CargoFixture.h"

#include <gtest/gtest.h>

namespace jobsite::game::testing {
namespace {

// Adds one PropsOld crate to the shared cargo rig, wired by hand to a key table, an icon and a
// button, and feeds it key events through the loop's input poll.
class PropsOldTest : public CargoFixture {
protected:
    void SetUp() override {
        CargoFixture::SetUp();
        InputControl::resetAll();
        // Key events reach the scripts only once a frame has begun for the input, so the loop has
        // to do this on each poll.
        loop.systems().pollInput = [] { InputControl::beginFrame(Time::unscaledDeltaTime()); };
        keys = make("Keys", nullptr).addComponent<KeyController>();
        keys->cargoCapture = KeyCode::G;
        icon = make("HookIcon", nullptr).addComponent<UIImage>();
        button = &make("AttachButton", nullptr);
        button->setActive(false);

        SceneObject& c = make("OldCrate", nullptr, {-4, kCrateSide / 2, -4});
        c.setTag("Cargo");
        c.addComponent<RigidBody>()->setMass(300);
        c.addComponent<BoxCollider>()->setSize(Vec3(kCrateSide));
        // The trigger sits on top of the crate: its centre is 0.5 m above the top face and it is 1
        // m tall, so it spans the first metre over the crate.
        auto* volume = make("HookVolume", &c.transform(), {0, kCrateSide / 2 + 0.5f, 0})
                           .addComponent<BoxCollider>();
        volume->setSize({kCrateSide, 1, kCrateSide});
        volume->setTrigger(true);
        old = c.addComponent<PropsOld>();
        old->keyControllerScript = keys;
        old->imageHook = icon;
        old->butonac = button;
        old->hookCraneR = hook->getComponent<RigidBody>();
        old->pointHook = attach;
        old->pointHookCargo = attach->transform();
        // Pointers to the four fields let the loop fill them; the bits of i pick the corner, from
        // (-0.5, -0.5) for 0 to (0.5, 0.5) for 3 in x and z.
        Ref<Transform>* points[4] = {&old->pointCargo1, &old->pointCargo2, &old->pointCargo3,
                                     &old->pointCargo4};
        for (int i = 0; i < 4; ++i) {
            *points[i] = make("Sling" + std::to_string(i), &c.transform(),
                              {i % 2 ? 0.5f : -0.5f, 0.55f, i < 2 ? -0.5f : 0.5f})
                             .transform();
        }
        step(2);
    }
    void TearDown() override {
        // Input state is static and outlives the scene, so a key left down would carry over into
        // the next test.
        InputControl::resetAll();
        CargoFixture::TearDown();
    }
    // The step after the release lets the key be seen as up, so that the next tap counts as a new
    // press.
    void tapG() {
        InputControl::keyEvent(KeyCode::G, true);
        step(1);
        InputControl::keyEvent(KeyCode::G, false);
        step(1);
    }
    Vec3 overOld() const { return old->transform().position() + Vec3(0, 1.1f, 0); }

    KeyController* keys = nullptr;
    UIImage* icon = nullptr;
    SceneObject* button = nullptr;
    PropsOld* old = nullptr;
};

TEST_F(PropsOldTest, TheKeyAttachesAndReleasesOnlyWithTheHookInside) {
    tapG();
    EXPECT_EQ(old->jointCount(), 0) << "hook outside: nothing";

    moveHook(overOld());
    EXPECT_TRUE(old->onKeyBool());
    EXPECT_TRUE(button->activeSelf());
    tapG();
    EXPECT_EQ(old->jointCount(), 1);
    // The flag reads the opposite way to its name's first impression: false while the cargo hangs,
    // true once it is free.
    EXPECT_FALSE(old->cargoCapture_Bool);
    EXPECT_FALSE(icon->enabled());
    EXPECT_FALSE(button->activeSelf());
    auto* slings = attach->getComponent<LineRenderer>();
    ASSERT_NE(slings, nullptr);
    // Four slings with two end points each.
    EXPECT_EQ(slings->positionCount(), 8);
    EXPECT_FLOAT_EQ(slings->startWidth, 0.015f);

    // Out of the volume the key does not let go either.
    hook->getComponent<BoxCollider>()->setEnabled(false);
    // Switching the hook's collider off ends the overlap without moving the hook, so the joint
    // stays while the script sees the hook leave.
    step(2);
    EXPECT_FALSE(old->onKeyBool());
    tapG();
    EXPECT_EQ(old->jointCount(), 1);

    // Switching it back on counts as a new entry, after which the same key lets the cargo go.
    hook->getComponent<BoxCollider>()->setEnabled(true);
    step(2);
    tapG();
    EXPECT_EQ(old->jointCount(), 0);
    EXPECT_TRUE(old->cargoCapture_Bool);
    EXPECT_EQ(attach->getComponent<LineRenderer>(), nullptr) << "slings gone with the cargo";
}

} // namespace
} // namespace jobsite::game::testing
