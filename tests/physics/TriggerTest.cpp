/*
 * Moves bodies through trigger volumes in a stepped physics scene and checks the exact enter and
 * exit events that come out. The fixture builds a fixed volume and a gravity-free ball, each with
 * a TriggerLog, and the tests advance simulated time between comparisons. Whole logs are compared,
 * so a missing, repeated or misordered event fails.
 */
#include "PhysicsFixture.h"
#include "engine/physics/SphereCollider.h"

namespace jobsite::testing {
namespace {

class TriggerTest : public PhysicsTest {
protected:
    // A static trigger volume 4 m wide around (0, 2, 10).
    SceneObject& zone() {
        // Spans x -2 to 2, y 0 to 4 and z 8 to 12. The object's name ends up in the logged events.
        SceneObject& z = scene().createObject("Zone");
        z.transform().setPosition({0, 2, 10});
        auto* c = z.addComponent<BoxCollider>();
        c->setSize({4, 4, 4});
        c->setTrigger(true);
        z.addComponent<TriggerLog>();
        return z;
    }
    // A ball floating at `z` along the zone's line.
    SceneObject& ball(float z, float speed) {
        SceneObject& b = scene().createObject("Ball");
        b.setTag("kargo");
        b.transform().setPosition({0, 2, z});
        auto* body = b.addComponent<RigidBody>();
        body->setUseGravity(false);
        body->setVelocity({0, 0, speed});
        b.addComponent<SphereCollider>()->setRadius(0.5f);
        b.addComponent<TriggerLog>();
        return b;
    }
    // A live reference into the component: it shows later events, needs a TriggerLog on `o`, and
    // must not outlive that object.
    static const std::vector<std::string>& log(SceneObject& o) {
        return o.getComponent<TriggerLog>()->events;
    }
};

using Events = std::vector<std::string>;

TEST_F(TriggerTest, BodyPassingThroughIsReportedOnceEachWayToBothObjects) {
    SceneObject& z = zone();
    SceneObject& b = ball(0, 5);
    seconds(1.2f); // the front of the ball reaches the volume at 1.5 s
    EXPECT_TRUE(log(z).empty());
    seconds(0.6f);
    EXPECT_EQ(log(z), Events{"enter Ball"});
    EXPECT_EQ(log(b), Events{"enter Zone"});
    // The ball's back clears the far face when its centre is at z = 12.5, after 2.5 s. By the end
    // of this wait 4.8 s have run and it is near z = 24.
    seconds(3);
    EXPECT_EQ(log(z), (Events{"enter Ball", "exit Ball"}));
    EXPECT_EQ(log(b), (Events{"enter Zone", "exit Zone"}));
    EXPECT_GT(b.transform().position().z, 12.5f); // triggers do not stop anything
}

TEST_F(TriggerTest, EachColliderOfACompoundBodyEntersOnItsOwn) {
    SceneObject& z = zone();
    SceneObject& truck = scene().createObject("Truck");
    truck.transform().setPosition({0, 2, 0});
    auto* body = truck.addComponent<RigidBody>();
    body->setUseGravity(false);
    body->setVelocity({0, 0, 5});
    // The parts have no body of their own, so they move with the truck. The cab spans x -1.2 to
    // -0.2, within the volume's -2 to 2; the bed spans 4.5 to 5.5, outside it.
    for (auto [name, x] : {std::pair{"Cab", -0.7f}, std::pair{"Bed", 5.0f}}) {
        SceneObject& part = scene().createObject(name, &truck.transform());
        part.transform().setLocalPosition({x, 0, 0});
        part.addComponent<BoxCollider>()->setSize({1, 1, 1});
    }
    seconds(4);
    // The bed runs beside the volume; only the cab passes through it.
    EXPECT_EQ(log(z), (Events{"enter Cab", "exit Cab"}));
    truck.addComponent<TriggerLog>(); // the body's object hears its children's triggers too
    // The truck keeps its velocity, so putting it back gives a second pass. Its log was added
    // after the first pass and holds only this one.
    truck.transform().setPosition({0, 2, 0});
    seconds(4);
    EXPECT_EQ(log(truck), (Events{"enter Zone", "exit Zone"}));
}

TEST_F(TriggerTest, TriggerRidingAKinematicBodyMeetsASleepingBody) {
    ground();
    SceneObject& crate = box("Crate", {0, 0.5f, 5}, {1, 1, 1}, 20);
    crate.addComponent<TriggerLog>();
    seconds(3);
    ASSERT_TRUE(crate.getComponent<RigidBody>()->isSleeping());
    SceneObject& sweeper = scene().createObject("Sweeper");
    sweeper.transform().setPosition({0, 1, 0});
    sweeper.addComponent<RigidBody>()->setKinematic(true);
    auto* volume = sweeper.addComponent<BoxCollider>();
    volume->setSize({2, 2, 2});
    volume->setTrigger(true);
    // 0.07 m a frame is far less than the volume's depth, so the overlap cannot be stepped over.
    // The front meets the crate's near face, z = 4.5, around i = 50, and the back clears 5.5
    // around i = 93.
    for (int i = 1; i <= 150; ++i) {
        sweeper.transform().setPosition({0, 1, 0.07f * float(i)});
        frames(1);
    }
    EXPECT_EQ(log(crate), (Events{"enter Sweeper", "exit Sweeper"}));
}

struct LeaveCase {
    const char* label;
    bool destroyBall; // else deactivate
    bool zoneGoes;    // the volume goes instead of the ball
};

TEST_F(TriggerTest, DeactivatingOrDestroyingInsideAVolumeReportsTheExit) {
    const LeaveCase cases[] = {
        {"ball deactivated", false, false},
        {"ball destroyed", true, false},
        {"zone deactivated", false, true},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh scene per case, so an earlier zone or ball cannot add events.
        SceneManager::reset();
        SceneObject& z = zone();
        SceneObject& b = ball(10, 0);
        frames(2);
        ASSERT_EQ(log(z), Events{"enter Ball"});
        SceneObject& going = c.zoneGoes ? z : b;
        SceneObject& staying = c.zoneGoes ? b : z;
        if (c.destroyBall) {
            destroy(going);
            frames(1); // destruction takes effect at the end of the frame
        } else {
            // No frame runs before the next check, so deactivation must log the exit at once.
            going.setActive(false);
        }
        const char* exit = c.zoneGoes ? "exit Zone" : "exit Ball";
        const char* enter = c.zoneGoes ? "enter Zone" : "enter Ball";
        EXPECT_EQ(log(staying), (Events{enter, exit}));
        frames(5);
        EXPECT_EQ(log(staying), (Events{enter, exit}));
        if (!c.destroyBall) {
            going.setActive(true);
            frames(2);
            EXPECT_EQ(log(staying), (Events{enter, exit, enter}));
        }
    }
}

// The delivery zone destroys what it accepts inside the step that reports the entry.
class DestroyOnEnter : public Behaviour {
public:
    void onTriggerEnter(Collider& other) override { destroy(other.object()); }
};

TEST_F(TriggerTest, DestroyingTheEnteringObjectFromTheHookIsSafe) {
    SceneObject& z = zone();
    z.addComponent<DestroyOnEnter>();
    // The ball's front starts at z = 6.5 and reaches the volume after 0.3 s. The exit must still
    // carry the ball's name although the hook destroyed it.
    ball(6, 5);
    seconds(2);
    EXPECT_EQ(log(z), (Events{"enter Ball", "exit Ball"}));
    EXPECT_EQ(scene().find("Ball"), nullptr);
}

} // namespace
} // namespace jobsite::testing
