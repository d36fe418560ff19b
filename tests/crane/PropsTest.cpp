// Crane cargo on the hook: what the hook's visit to a cargo shows and records, attaching with a
// fixed joint and letting go, through the control bridge's connect and disconnect buttons.
#include "tests/crane/CargoFixture.h"

#include <gtest/gtest.h>

namespace jobsite::game::testing {
namespace {

using PropsTest = CargoFixture;

// A reference into the level manager's live data: tests read through it what a cargo wrote, and
// assign to it to choose the cargo that the bridge's buttons act on.
int& cargoNumber() {
    return LevelManager::Instance->levelManagement.levelObjectID;
}

TEST_F(PropsTest, TheHookAndItsSlingPointAreFoundHalfASecondAfterStart) {
    // Created inside the test so that the wait is seen from its start: the references are still
    // empty after 1 step and set after 26.
    Props& late = crate("Late", -4, 0, 2);
    step(1);
    EXPECT_FALSE(late.hookCraneR);
    EXPECT_FALSE(late.pointHook);
    step(25);
    EXPECT_EQ(late.hookCraneR.get(), hook->getComponent<RigidBody>());
    EXPECT_EQ(late.pointHook.get(), attach);
    EXPECT_EQ(late.pointHookCargo.get(), &attach->transform());
}

TEST_F(PropsTest, HookEntryWritesTheCargoNumberAndShowsConnectUntilTheHookLeaves) {
    // 7 is neither crate's number, so reading 1 afterwards proves that entering B wrote it.
    cargoNumber() = 7;
    moveHook(over(*b));
    EXPECT_EQ(cargoNumber(), 1);
    EXPECT_TRUE(connect->activeSelf());
    EXPECT_TRUE(b->hookInside());
    moveHook(away());
    EXPECT_FALSE(connect->activeSelf());
    EXPECT_EQ(cargoNumber(), 1) << "leaving does not reset the current cargo";
    moveHook(over(*a));
    EXPECT_EQ(cargoNumber(), 0) << "the last cargo entered is the current one";
}

TEST_F(PropsTest, ConnectedCargoRisesWithTheHookAndFallsWhenDisconnected) {
    moveHook(over(*a));
    bridge->CraneConnectBtn();
    ASSERT_EQ(a->jointCount(), 1);
    EXPECT_EQ(a->object().getComponent<FixedJoint>()->connectedBody(),
              hook->getComponent<RigidBody>());
    EXPECT_FALSE(connect->activeSelf());
    EXPECT_TRUE(a->lineHook_Bool);

    const float before = y(*a);
    moveHook(over(*a) + Vec3(0, 3, 0), 60);
    step(10);
    EXPECT_NEAR(y(*a) - before, 3.0f, 0.15f);

    // Slings: hook's sling point to each corner, redrawn as the cargo moves.
    auto* slings = attach->getComponent<LineRenderer>();
    ASSERT_NE(slings, nullptr);
    // Each sling takes two consecutive points: even indices hold the hook's sling point and odd
    // ones the crate corner, so sling 2 uses points 4 and 5.
    ASSERT_EQ(slings->positionCount(), 8);
    EXPECT_FLOAT_EQ(slings->startWidth, 0.015f);
    EXPECT_FLOAT_EQ(slings->endWidth, 0.015f);
    const Vec3 top = attach->transform().position();
    const Transform* corners[4] = {a->pointCargo1.get(), a->pointCargo2.get(), a->pointCargo3.get(),
                                   a->pointCargo4.get()};
    for (int i = 0; i < 4; ++i) {
        // Compared exactly, without a tolerance, so the line must have been redrawn from the
        // positions that the transforms hold now.
        EXPECT_EQ(slings->positions[std::size_t(2 * i)], top);
        EXPECT_EQ(slings->positions[std::size_t(2 * i + 1)], corners[i]->position());
    }

    bridge->CraneDisconnectBtn();
    step(1);
    EXPECT_EQ(a->jointCount(), 0);
    EXPECT_FALSE(a->lineHook_Bool);
    EXPECT_EQ(attach->getComponent<LineRenderer>(), nullptr);
    // Time for the crate to fall some 3 m and settle; resting on the ground, its centre is half a
    // side up.
    step(100);
    EXPECT_NEAR(y(*a), kCrateSide / 2, 0.05f) << "back on the ground";
}

// Entering the volume shows the connect button even if this cargo is already attached, and a
// further press is logged but still makes a joint. Disconnecting therefore has to remove every
// joint, not just one.
TEST_F(PropsTest, ReenteringAnAttachedCargoOffersConnectAgainAndAddsASecondJoint) {
    moveHook(over(*a));
    bridge->CraneConnectBtn();
    // The cargo hangs on the hook, so the hook stays in its volume; step out and back in.
    hook->getComponent<BoxCollider>()->setEnabled(false);
    step(2);
    hook->getComponent<BoxCollider>()->setEnabled(true);
    step(2);
    EXPECT_TRUE(connect->activeSelf());
    // Starts after the first connect, so the line found must come from the second.
    LogCapture log;
    bridge->CraneConnectBtn();
    EXPECT_EQ(a->jointCount(), 2);
    EXPECT_TRUE(log.contains("/CrateA: connected again"));

    bridge->CraneDisconnectBtn();
    step(1);
    EXPECT_EQ(a->jointCount(), 0) << "one disconnect lets a doubly hooked cargo go";
}

// Carrying A, the hook brushes B: connect is offered for B, but disconnect lets go of A, the
// load that hangs on the hook.
TEST_F(PropsTest, DisconnectReleasesTheLoadOnTheHookAfterTheHookTouchedAnother) {
    moveHook(over(*a));
    bridge->CraneConnectBtn();
    moveHook(over(*a) + Vec3(0, 3, 0), 40);
    moveHook(over(*b) + Vec3(0, 3, 0), 80); // high in B's tall volume, A hanging below
    ASSERT_EQ(cargoNumber(), 1);
    const float hanging = y(*a);
    LogCapture log;
    bridge->CraneDisconnectBtn();
    step(1);
    EXPECT_EQ(a->jointCount(), 0) << "A lets go";
    EXPECT_EQ(b->jointCount(), 0);
    EXPECT_FALSE(log.contains("not hooked"));
    step(100);
    EXPECT_LT(y(*a), hanging - 1.0f) << "A fell (onto B, below it)";
}

// Only the hook block counts: anything else in a cargo's volume (a boom section, the truck,
// another crate) neither makes the cargo current nor offers connect.
TEST_F(PropsTest, AColliderWithoutTheHookTagInTheVolumeChangesNothing) {
    SceneObject& other = make("Boom", nullptr, away());
    auto* body = other.addComponent<RigidBody>();
    body->setKinematic(true);
    other.addComponent<BoxCollider>()->setSize({0.5f, 0.7f, 0.35f});
    cargoNumber() = 7;
    for (int i = 1; i <= 10; ++i) {
        other.transform().setPosition(away() + (over(*b) - away()) * (float(i) / 10.0f));
        step(1);
    }
    EXPECT_EQ(cargoNumber(), 7);
    EXPECT_FALSE(connect->activeSelf());
    EXPECT_FALSE(b->hookInside());
    bridge->CraneConnectBtn();
    EXPECT_EQ(b->jointCount(), 0);
}

// Broken content and presses that reach no cargo: a line naming the object, no joint made.
TEST_F(PropsTest, ConnectsThatCannotHookLogAndLeaveNoJoint) {
    struct Case {
        const char* label;
        // Brings the rig into the failing state just before the press; it takes the test as an
        // argument because a captureless lambda has no access to it.
        void (*setUp)(PropsTest&);
        const char* logged;
    };
    const Case cases[] = {
        {"hook away from the cargo", [](PropsTest&) { cargoNumber() = 0; },
         "/CrateA: connect with the hook away from the cargo"},
        {"cargo number past the slots",
         [](PropsTest& t) {
             t.moveHook(over(*t.a));
             // Has to follow the move, since entering the crate writes its own number over this
             // one.
             cargoNumber() = 5;
         },
         "/Controls#InputManager.CraneConnectBtn: cargo number 5 has no slot in propsScript"},
        {"empty slot",
         [](PropsTest& t) {
             t.moveHook(over(*t.a));
             // Entering A made the cargo number 0, so the press looks in exactly this slot.
             t.bridge->propsScript[0] = nullptr;
         },
         "/Controls#InputManager.CraneConnectBtn: cargo slot 0 is empty"},
        {"cargo without a rigid body",
         [](PropsTest& t) {
             t.moveHook(over(*t.a));
             // The step lets the removal take effect; leaving and coming back then makes the hook
             // enter a crate that has no body, so the press gets past the check for a hook that is
             // away.
             destroy(*t.a->object().getComponent<RigidBody>());
             t.step(1);
             t.moveHook(away());
             t.moveHook(over(*t.a));
         },
         "/CrateA: the cargo has no RigidBody and cannot be hooked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case needs a new rig, because the set-ups damage it by emptying a slot or
        // destroying a body.
        SetUp();
        c.setUp(*this);
        // Opened after the set-up, so only lines logged by the press itself are searched.
        LogCapture log;
        bridge->CraneConnectBtn();
        EXPECT_TRUE(log.contains(c.logged)) << (log.lines().empty() ? "" : log.lines().back());
        EXPECT_EQ(a->jointCount(), 0);
        EXPECT_FALSE(a->lineHook_Bool);
        TearDown();
    }
    SetUp(); // for the fixture's own TearDown
}

TEST_F(PropsTest, ADeliveredCargoTakesItsSlingsAndItsConnectButtonWithIt) {
    moveHook(over(*a));
    bridge->CraneConnectBtn();
    step(2);
    ASSERT_NE(attach->getComponent<LineRenderer>(), nullptr);
    destroy(a->object());
    step(2);
    const auto* slings = attach->getComponent<LineRenderer>();
    // Either outcome will do, a removed renderer or one without points, since neither draws a
    // sling.
    EXPECT_TRUE(slings == nullptr || slings->positions.empty());

    moveHook(over(*b));
    ASSERT_TRUE(connect->activeSelf());
    // The hook does not move, so there is no ordinary exit to hide the button; the cargo's own
    // removal has to do it.
    destroy(b->object()); // pushed into a zone with the hook still over it
    step(2);
    EXPECT_FALSE(connect->activeSelf());
}

} // namespace
} // namespace jobsite::game::testing
