// The semi-trailer's coupling, legs, wheel torque and wheel models, and the box trailer's covers,
// on a small rig built in code: a truck body with its coupling point, a trailer body with its
// joint, legs, two wheels and their models, a hint icon and a key table.
#include "game/vehicles/Trailer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/GameTypes.h"
#include "game/crane/KeyController.h"
#include "game/vehicles/CouplingNotice.h"
#include "game/vehicles/ONOFFTruckCrane.h"
#include "game/vehicles/Trailer2.h"
#include "tests/vehicles/KeyedSceneTest.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace jobsite::game::testing {
namespace {

// Silence is enough, since the tests count plays and never listen: 441 zero samples at 44100 per
// second last 10 ms.
std::shared_ptr<AudioClip> clip(const char* name) {
    return AudioClip::fromSamples(std::vector<int16_t>(441, 0), 1, 44100, name);
}

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Both bodies start kinematic, so they stay where a test puts them. Tests that need ground contact
// or forces install physicsStep in the loop themselves. The uncoupled state is the starting point
// for each test: legs down, no body on the joint, hint off.
class TrailerTest : public KeyedSceneTest {
protected:
    static constexpr Vec3 kLegsUp{0, 1.0f, 2};
    static constexpr Vec3 kLegsDown{0, 0.5f, 2};

    void SetUp() override {
        KeyedSceneTest::SetUp();
        keys = scene().createObject("Keys").addComponent<KeyController>();
        // The bindings are set here and tapped by the same codes in the tests, so the two must
        // change together.
        keys->joinTrailer = KeyCode::J;
        keys->openTrailer = KeyCode::U;
        power = scene().createObject("Power").addComponent<ONOFFTruckCrane>();
        power->setEnabled(false); // only its engine flag is read
        icon = scene().createObject("Hint").addComponent<UIImage>();
        // Starts hidden, so that a visible hint can only come from the trailer's own update.
        icon->setEnabled(false);

        SceneObject& truckObject = scene().createObject("Truck");
        truckObject.transform().setPosition({0, 0, 10});
        truckBody = truckObject.addComponent<RigidBody>();
        truckBody->setKinematic(true);
        // With the truck at z = 10 and the kingpin at (0, 1.3, 3), the points start about 7.1 m
        // apart, far outside coupling range, until a test calls gapOf.
        truckPoint = &scene().createObject("CouplingPoint", &truckObject.transform());

        trailerObject = &scene().createObject("Trailer");
        trailerBody = trailerObject->addComponent<RigidBody>();
        trailerBody->setKinematic(true);
        joint = trailerObject->addComponent<ConfigurableJoint>();
        // The axes start locked, the opposite of what an uncoupled trailer should have. The torque
        // test finds x free before coupling, which shows that the trailer released it and not that
        // it was free by default.
        for (int axis = 0; axis < 3; ++axis) {
            joint->setMotion(axis, ConfigurableJointMotion::Locked);
        }
        // The same local point as the kingpin below. The distance is measured at the kingpin but
        // the joint holds at its anchor, so if the two differed, a coupled trailer would be held
        // away from the point that was checked.
        joint->setAnchor({0, 1.3f, 3});
        trailer = trailerObject->addComponent<Trailer>();
        trailer->keyControllerScript = keys;
        trailer->oNOFFTruckCraneScript = power;
        trailer->iconPoint = icon;
        trailer->truck = truckBody;
        trailer->trailerJoint = joint;
        trailer->pointTruck = *truckPoint;
        trailerPoint = &child("Kingpin", {0, 1.3f, 3});
        trailer->pointTrailer = *trailerPoint;
        trailer->centerOfMass = child("COM", {0, 1, -1}).transform();
        trailer->standTrailer = child("Legs", kLegsDown);
        trailer->standTrailer_UP = kLegsUp;
        trailer->standTrailer_DOWN = kLegsDown;
        sound = child("Sound", {0, 0, 0}).addComponent<AudioSource>();
        trailer->soundTrailer = sound;
        trailer->soundTrailer_Clip = clip("clank");
        // Left first, then right, so index 0 is the wheel at x = -1 in both lists. Colliders and
        // models are appended in pairs because they are matched by index.
        for (float x : {-1.0f, 1.0f}) {
            auto* col = child("Wheel", {x, 0.65f, -4}).addComponent<WheelCollider>();
            col->setRadius(0.5f);
            col->setSuspensionDistance(0.3f);
            trailer->wCol.emplace_back(col);
            trailer->wTransform.emplace_back(child("Model", {x, 0.5f, -4}).transform());
        }
        // Everything is wired before the first frame runs, so the trailer never updates with half
        // of its references set.
        frames(1);
    }
    SceneObject& child(const char* name, Vec3 local) {
        SceneObject& o = scene().createObject(name, &trailerObject->transform());
        o.transform().setLocalPosition(local);
        return o;
    }
    // Puts the truck's coupling point `gap` metres beside the kingpin (along x, where the
    // kingpin's coordinate is 0, so that the distance is the gap to the last bit).
    void gapOf(float gap) {
        truckPoint->transform().setPosition(trailerPoint->transform().position() + Vec3(gap, 0, 0));
    }
    // The flag is inverted: startTruck_Bool is false while the engine runs.
    void engineRuns(bool on) { power->startTruck_Bool = !on; }
    // Hides the base class's tap and adds a frame, so that the trailer has acted on the key by the
    // time a test looks at the result.
    void tap(KeyCode key) {
        KeyedSceneTest::tap(key);
        frames(1);
    }
    // Ground under the left wheel only; the physics step from now on.
    void groundUnderLeftWheel() {
        SceneObject& g = scene().createObject("Ground");
        // A unit cube centred at y = -0.5 has its top at y = 0 and spans x from -1.5 to -0.5. That
        // covers the wheel at x = -1 and leaves the one at x = 1 over nothing.
        g.transform().setPosition({-1, -0.5f, -4});
        g.addComponent<BoxCollider>()->setSize({1, 1, 1});
        loop.systems().simulate = physicsStep;
    }

    // Plain pointers into the scene, which owns the objects. A test that destroys one must stop
    // using its pointer.
    KeyController* keys = nullptr;
    ONOFFTruckCrane* power = nullptr;
    UIImage* icon = nullptr;
    RigidBody* truckBody = nullptr;
    SceneObject* truckPoint = nullptr;
    SceneObject* trailerObject = nullptr;
    RigidBody* trailerBody = nullptr;
    ConfigurableJoint* joint = nullptr;
    Trailer* trailer = nullptr;
    SceneObject* trailerPoint = nullptr;
    AudioSource* sound = nullptr;
};

TEST_F(TrailerTest, CouplesOnlyCloserThanATenthWithTheTruckEngineRunning) {
    struct Row {
        const char* label;
        float gap;
        bool engine;
        bool couples;
    };
    // The limit is strict: 0.1 itself does not couple, 0.0999 does. The last row has no gap at
    // all, so only the engine can be the reason it fails.
    const Row rows[] = {
        {"exactly 0.1 apart", 0.1f, true, false},
        {"just inside 0.1", 0.0999f, true, true},
        {"touching, engine off", 0.0f, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        engineRuns(row.engine);
        gapOf(row.gap);
        // Taken anew for each row because the count keeps running, and the uncoupling at the end
        // of a successful row plays the clank as well.
        const int plays = sound->playCount();
        tap(KeyCode::J);
        EXPECT_EQ(!trailer->key_joinTrailer_Bool, row.couples);
        EXPECT_EQ(joint->connectedBody() == truckBody, row.couples);
        EXPECT_EQ(sound->playCount(), plays + (row.couples ? 1 : 0));
        if (row.couples) {
            EXPECT_FALSE(icon->enabled()) << "no hint once coupled";
            // Uncouples again so that the next row starts from the same state. The engine has to
            // run for this too, since the key does nothing without it.
            engineRuns(true);
            tap(KeyCode::J);
            ASSERT_TRUE(trailer->key_joinTrailer_Bool);
        }
    }
}

TEST_F(TrailerTest, TheHintFollowsTheDistanceWhileTheEngineIsOff) {
    // The hint goes by distance alone, while the key also needs the engine. With the engine off
    // the two can be told apart.
    engineRuns(false);
    gapOf(0.05f);
    frames(1);
    EXPECT_TRUE(trailer->onKey);
    EXPECT_TRUE(icon->enabled());
    tap(KeyCode::J);
    EXPECT_TRUE(trailer->key_joinTrailer_Bool) << "no coupling with the engine off";
    EXPECT_EQ(sound->playCount(), 0);
    gapOf(2);
    frames(1);
    EXPECT_FALSE(icon->enabled());
    EXPECT_NEAR(trailer->dist, 2, 1e-4);

    // Coupled, the engine off does not let go either.
    engineRuns(true);
    gapOf(0);
    tap(KeyCode::J);
    ASSERT_FALSE(trailer->key_joinTrailer_Bool);
    engineRuns(false);
    tap(KeyCode::J);
    EXPECT_FALSE(trailer->key_joinTrailer_Bool);
}

class CouplingNoticeTest : public TrailerTest {
protected:
    void SetUp() override {
        TrailerTest::SetUp();
        SceneObject& plate = scene().createObject("Notice");
        plate.addComponent<UIImage>();
        scene().createObject("Label", &plate.transform()).addComponent<UIText>();
        notice = plate.addComponent<CouplingNotice>();
        trailer->notice = notice;
        frames(1);
    }
    CouplingNotice* notice = nullptr;
};

// J always says what it did, or why it did nothing, so a player learns what to do.
TEST_F(CouplingNoticeTest, TheCouplingKeyAnswersWhatItDidOrWhyNot) {
    struct Row {
        const char* label;
        bool coupledBefore;
        bool engine;
        float gap;
        const char* says;
    };
    const Row rows[] = {
        {"engine off, under the kingpin", false, false, 0.0f, "Start the engine to couple"},
        {"engine off, in tow", true, false, 0.0f, "Start the engine to uncouple"},
        {"short of the kingpin", false, true, 1.26f,
         "Not under the kingpin: 1.3 m to go, back until the sign lights"},
        {"nowhere near a trailer", false, true, 30.0f,
         "No trailer here: back the fifth wheel under a trailer's kingpin"},
        {"under the kingpin", false, true, 0.05f, "Coupled"},
        {"in tow", true, true, 0.0f, "Uncoupled"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        if (row.coupledBefore != !trailer->key_joinTrailer_Bool) {
            engineRuns(true);
            gapOf(0);
            frames(1);
            tap(KeyCode::J);
        }
        ASSERT_EQ(!trailer->key_joinTrailer_Bool, row.coupledBefore);
        engineRuns(row.engine);
        gapOf(row.gap);
        frames(1);
        tap(KeyCode::J);
        EXPECT_EQ(notice->shown(), row.says);
    }
    // The answer stands long enough to read, then goes.
    frames(60);
    EXPECT_EQ(notice->shown(), "Uncoupled");
    frames(200);
    EXPECT_EQ(notice->shown(), "");
    EXPECT_FALSE(notice->object().getComponent<UIImage>()->enabled());
}

// One fifth wheel, one trailer: a second trailer under the truck stays parked and says why;
// the press that lets the first go does not take the second in its place.
TEST_F(CouplingNoticeTest, ATruckInTowDoesNotTakeASecondTrailer) {
    SceneObject& otherObject = scene().createObject("Second");
    otherObject.addComponent<RigidBody>()->setKinematic(true);
    auto* otherJoint = otherObject.addComponent<ConfigurableJoint>();
    auto* other = otherObject.addComponent<Trailer>();
    other->keyControllerScript = keys;
    other->oNOFFTruckCraneScript = power;
    other->iconPoint = icon;
    other->notice = notice;
    other->truck = truckBody;
    other->trailerJoint = otherJoint;
    other->pointTruck = *truckPoint;
    other->pointTrailer = scene().createObject("Kingpin2", &otherObject.transform());
    other->centerOfMass = scene().createObject("COM2", &otherObject.transform()).transform();
    other->standTrailer = scene().createObject("Legs2", &otherObject.transform());
    other->soundTrailer = sound;
    other->soundTrailer_Clip = trailer->soundTrailer_Clip;
    frames(1);

    engineRuns(true);
    gapOf(0);
    frames(1);
    tap(KeyCode::J);
    ASSERT_FALSE(trailer->key_joinTrailer_Bool);
    // The second kingpin over the fifth wheel too.
    other->pointTrailer->transform().setPosition(truckPoint->transform().position());
    frames(1);
    tap(KeyCode::J); // lets the first go; the second must not couple on the same press
    EXPECT_TRUE(trailer->key_joinTrailer_Bool);
    EXPECT_TRUE(other->key_joinTrailer_Bool);
    EXPECT_EQ(notice->shown(), "Uncoupled");

    // The first driven away from; the next press takes the second.
    trailerPoint->transform().setPosition(truckPoint->transform().position() + Vec3(3, 0, 0));
    frames(1);
    tap(KeyCode::J);
    EXPECT_FALSE(other->key_joinTrailer_Bool);
    EXPECT_TRUE(trailer->key_joinTrailer_Bool);
    EXPECT_EQ(notice->shown(), "Coupled") << "the coupling outranks the other's 3 m to go";
    EXPECT_EQ(otherJoint->connectedBody(), truckBody);
}

TEST_F(TrailerTest, ALostCouplingPointLeavesTheLastDistanceStanding) {
    gapOf(0.05f);
    frames(1);
    destroy(*trailerPoint);
    frames(1);
    // The object is gone by now, and gapOf would still read through this pointer, so the truck's
    // point is moved directly below.
    trailerPoint = nullptr;
    // A fresh measurement would now give tens of metres. A distance that still reads 0.05 can only
    // be the last one taken.
    truckPoint->transform().setPosition({0, 0, 40});
    frames(3);
    EXPECT_FLOAT_EQ(trailer->dist, 0.05f);
    EXPECT_TRUE(icon->enabled()) << "the hint goes by the stale distance";
    engineRuns(true);
    // The stale 0.05 is under the 0.1 limit, so the key couples although the truck is far away.
    tap(KeyCode::J);
    EXPECT_FALSE(trailer->key_joinTrailer_Bool) << "and so does the coupling";
}

TEST_F(TrailerTest, CouplingRaisesTheLegsAndGivesGroundedWheelsTheirTorque) {
    groundUnderLeftWheel();
    // The wheels need physics steps before they report ground contact, and the torque depends on
    // that report.
    frames(3);
    EXPECT_EQ(joint->xMotion(), ConfigurableJointMotion::Free) << "uncoupled, nothing holds";
    engineRuns(true);
    gapOf(0.02f);
    tap(KeyCode::J);
    ASSERT_FALSE(trailer->key_joinTrailer_Bool);
    EXPECT_EQ(joint->xMotion(), ConfigurableJointMotion::Locked);
    EXPECT_EQ(trailer->standTrailer->transform().localPosition(), kLegsUp);
    EXPECT_FLOAT_EQ(trailer->motorTrailer, 0.01f);
    // The torque reaches the wheels in the frames after coupling, and only those on the ground:
    // the left gets 0.01, the hanging right one stays at 0.
    frames(3);
    EXPECT_TRUE(trailer->wCol[0]->isGrounded());
    EXPECT_FLOAT_EQ(trailer->wCol[0]->motorTorque(), 0.01f);
    EXPECT_FALSE(trailer->wCol[1]->isGrounded());
    EXPECT_EQ(trailer->wCol[1]->motorTorque(), 0);

    gapOf(5); // uncoupling needs no proximity
    tap(KeyCode::J);
    EXPECT_TRUE(trailer->key_joinTrailer_Bool);
    EXPECT_EQ(joint->connectedBody(), nullptr);
    EXPECT_EQ(joint->xMotion(), ConfigurableJointMotion::Free);
    EXPECT_EQ(trailer->standTrailer->transform().localPosition(), kLegsDown);
    EXPECT_EQ(trailer->motorTrailer, 0);
    frames(3);
    EXPECT_EQ(trailer->wCol[0]->motorTorque(), 0);
    EXPECT_EQ(sound->playCount(), 2) << "the same clank both ways";
}

TEST_F(TrailerTest, WheelModelsSitOnTheGroundOrHangAtFullTravel) {
    groundUnderLeftWheel();
    frames(3);
    // Ground top at y = 0: radius 0.5 above it. No ground: the centre less the travel.
    EXPECT_NEAR(trailer->wTransform[0]->position().y, 0.5f, 1e-4);
    // 0.65 - 0.3 = 0.35, which is 0.15 below the grounded model, so the tolerance cannot confuse
    // the two cases.
    EXPECT_NEAR(trailer->wTransform[1]->position().y, 0.65f - 0.3f, 1e-4);
    EXPECT_NEAR(trailer->wTransform[0]->position().x, -1, 1e-4);
    EXPECT_EQ(trailer->rotValue.size(), 2u);
}

// Spins a wheel collider by hand after the trailer has set its torques for the step.
class WheelSpinner : public Behaviour {
public:
    void fixedUpdate() override { wheel->setMotorTorque(torque); }
    WheelCollider* wheel = nullptr;
    float torque = 0; // N·m
};

TEST_F(TrailerTest, WheelModelsTurnByTheirCollidersRpm) {
    groundUnderLeftWheel();
    auto* spinner = scene().createObject("Spinner").addComponent<WheelSpinner>();
    spinner->wheel = trailer->wCol[1].get(); // the one in the air, free to spin up
    spinner->torque = 40;
    frames(30);
    const WheelCollider& col = *trailer->wCol[1];
    ASSERT_GT(col.rpm(), 10) << "spinning";
    float shown = 0; // the spin the model was placed with this frame, before it advanced
    for (int i = 0; i < 5; ++i) {
        shown = trailer->rotValue[1];
        frames(1);
        EXPECT_NEAR(trailer->rotValue[1] - shown, col.rpm() * 4 / 60.0f,
                    1e-3f * std::fabs(col.rpm()));
    }
    // On a level trailer the model is the collider's frame turned by that spin about its axle.
    const Quat expected = col.transform().rotation() * math::angleAxis(shown, Vec3(1, 0, 0));
    EXPECT_GT(std::fabs(glm::dot(trailer->wTransform[1]->rotation(), expected)), 0.9999f);
    EXPECT_EQ(trailer->rotValue[0], 0) << "the wheel standing on the ground does not turn";
}

// The centre-of-mass marker's local position is scaled by the trailer's own scale, axis by
// axis, before it becomes the body's centre of mass.
TEST_F(TrailerTest, TheCentreOfMassIsTheMarkerTimesTheTrailersScale) {
    SceneObject& scaled = scene().createObject("Scaled");
    scaled.transform().setLocalScale({2, 0.5f, 3});
    auto* body = scaled.addComponent<RigidBody>();
    body->setKinematic(true);
    SceneObject& marker = scene().createObject("COM", &scaled.transform());
    marker.transform().setLocalPosition({0.5f, 1, -1});
    auto* second = scaled.addComponent<Trailer>();
    second->keyControllerScript = keys;
    second->oNOFFTruckCraneScript = power;
    second->iconPoint = icon;
    second->pointTruck = *truckPoint;
    second->trailerJoint = joint;
    second->centerOfMass = marker.transform();
    frames(2);
    const Vec3 com = body->centerOfMass();
    EXPECT_NEAR(com.x, 1.0f, 1e-5);
    EXPECT_NEAR(com.y, 0.5f, 1e-5);
    EXPECT_NEAR(com.z, -3.0f, 1e-5);
}

// The second trailer has one wheel collider and no models but is otherwise wired, so the mismatch
// is the only thing left to complain about.
TEST_F(TrailerTest, MoreWheelsThanModelsIsOneLogLineNotABrokenFrame) {
    auto* extra = child("Extra", {0, 0.65f, -5}).addComponent<WheelCollider>();
    SceneObject& other = scene().createObject("Other");
    auto* lone = other.addComponent<RigidBody>();
    lone->setKinematic(true);
    auto* second = other.addComponent<Trailer>();
    second->keyControllerScript = keys;
    second->oNOFFTruckCraneScript = power;
    second->iconPoint = icon;
    second->pointTruck = *truckPoint;
    second->trailerJoint = joint;
    second->centerOfMass = trailer->centerOfMass;
    second->wCol.emplace_back(extra);
    // Capturing starts before the new trailer's first frame. Running three frames and finding one
    // line shows that the message is not repeated each frame.
    LogCapture log;
    frames(3);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("1 wheel colliders but 0 wheel models"), std::string::npos)
        << log.lines()[0];
}

// A fast truck taking the trailer in tow: the joint shares the speed out, nothing flies apart.
TEST_F(TrailerTest, CouplingAtSpeedKeepsThePointsTogether) {
    loop.systems().simulate = physicsStep;
    for (RigidBody* b : {truckBody, trailerBody}) {
        // Kinematic bodies would ignore the joint, so both are freed. Gravity goes off because
        // there is no ground here to carry them.
        b->setKinematic(false);
        b->setUseGravity(false);
    }
    truckBody->setMass(8000);
    trailerBody->setMass(4000);
    truckBody->object().addComponent<BoxCollider>()->setSize({2, 1, 6});
    trailerObject->addComponent<BoxCollider>()->setSize({2, 0.2f, 8});
    gapOf(0);
    // Brings the truck's origin onto the kingpin without opening a gap. gapOf put the point at (0,
    // 1.3, 3), and the truck moves there from (0, 0, 10), dragging its child point along. Zeroing
    // the point's local position then brings it back to (0, 1.3, 3).
    truckBody->object().transform().setPosition(truckPoint->transform().position());
    truckPoint->transform().setLocalPosition({0, 0, 0});
    frames(2);
    truckBody->setVelocity({0, 0, 15});
    // Called directly, so the key, engine and distance checks play no part. The trailer is at rest
    // and the truck already moving, the hardest moment for the joint.
    trailer->JointTrailerTruckON();
    for (int i = 0; i < 120; ++i) {
        frames(1);
        const Vec3 a = truckPoint->transform().position();
        const Vec3 b = trailerPoint->transform().position();
        ASSERT_TRUE(finite(a) && finite(b)) << "frame " << i;
        ASSERT_LT(glm::distance(a, b), 0.1f) << "frame " << i;
    }
    // Momentum shared: 8 t at 15 m/s become 12 t at 10 m/s.
    EXPECT_NEAR(trailerBody->velocity().z, 10, 0.5f);
    EXPECT_NEAR(truckBody->velocity().z, 10, 0.5f);
}

// Adds the covers to the same trailer object, so the coupling rig is live while they swing.
class Trailer2Test : public TrailerTest {
protected:
    void SetUp() override {
        TrailerTest::SetUp();
        covers = trailerObject->addComponent<Trailer2>();
        covers->keyControllerScript = keys;
        for (Ref<Transform>* c : {&covers->cover0, &covers->cover1, &covers->cover2}) {
            *c = child("Cover", {0, 4, 0}).transform();
        }
        // The back cover faces backwards: its turns go by its own frame.
        covers->cover2->setLocalRotation(math::fromEuler(0, 180, 0));
        // Three different angles, so that a cover turned by another one's setting would show.
        covers->angelFB_coverLeft = 100;
        covers->angelFB_coverRight = 90;
        covers->angelFB_coverBack = 80;
        frames(1);
        // Taken after the back cover has been turned round and a frame has passed. Every later
        // angle is measured from these poses.
        closed[0] = covers->cover0->localRotation();
        closed[1] = covers->cover1->localRotation();
        closed[2] = covers->cover2->localRotation();
    }
    // Where a cover's lower edge points, in the trailer's frame.
    static Vec3 hangs(Quat q) { return q * Vec3(0, -1, 0); }

    Trailer2* covers = nullptr;
    Quat closed[3];
};

TEST_F(Trailer2Test, OpeningSwingsEachCoverOutwardAndASecondPressTurnsThemBack) {
    tap(KeyCode::U);
    EXPECT_FALSE(covers->a);
    EXPECT_LT(hangs(covers->tRotation_coverLeft).x, -0.9f) << "left cover swings out to -x";
    EXPECT_GT(hangs(covers->tRotation_coverRight).x, 0.9f) << "right cover swings out to +x";
    // In its own frame the back cover swings out behind (-z): here that is the trailer's +z.
    EXPECT_LT(hangs(glm::conjugate(closed[2]) * covers->tRotation_coverBack).z, -0.9f);
    EXPECT_NEAR(math::angleBetween(closed[0], covers->tRotation_coverLeft), 100, 0.1f);
    EXPECT_NEAR(math::angleBetween(closed[2], covers->tRotation_coverBack), 80, 0.1f);

    frames(10);
    // The tRotation fields hold the target and change at once with the key. The cover itself
    // follows over many frames, so after ten it must be somewhere between closed and 100 degrees.
    const float openedBy = math::angleBetween(closed[0], covers->cover0->localRotation());
    EXPECT_GT(openedBy, 5);
    EXPECT_LT(openedBy, 100);

    // Pressed in mid-swing on purpose: the targets must return to the closed poses and not to
    // wherever the covers happen to be.
    tap(KeyCode::U);
    EXPECT_TRUE(covers->a);
    EXPECT_LT(math::angleBetween(covers->tRotation_coverLeft, closed[0]), 0.1f);
    EXPECT_LT(math::angleBetween(covers->tRotation_coverRight, closed[1]), 0.1f);
    EXPECT_LT(math::angleBetween(covers->tRotation_coverBack, closed[2]), 0.1f);
    float last = math::angleBetween(closed[0], covers->cover0->localRotation());
    // The 10 degrees of slack allow for any movement left in the frames that the tap itself runs.
    EXPECT_LT(last, openedBy + 10) << "turned back before reaching the open pose";
    for (int i = 0; i < 20; ++i) {
        frames(10);
        const float now = math::angleBetween(closed[0], covers->cover0->localRotation());
        // The way back must never swing out again; the small margin only absorbs rounding. After
        // 200 frames the cover has to be within one degree of closed.
        EXPECT_LE(now, last + 1e-3f);
        last = now;
    }
    EXPECT_LT(last, 1);
}

} // namespace
} // namespace jobsite::game::testing
