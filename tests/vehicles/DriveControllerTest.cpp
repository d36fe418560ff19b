/*
 * Drives the vehicle controllers through simulated keys and axes, and checks what they write to
 * the wheel colliders, wheel models, engine sound and speed needle. DriveTest supplies the car and
 * its parts. A test adds a controller, sets the input, steps frames, then reads the results. Much
 * of the behaviour depends on the frame before, such as a kept motor torque or a lift direction,
 * so the order of the steps and the number of frames are part of what is tested.
 */
#include "game/vehicles/CarControllerCrane.h"
#include "game/vehicles/CarControllerEX.h"
#include "game/vehicles/CarControllerTruck.h"
#include "tests/vehicles/DriveFixture.h"

#include <glm/geometric.hpp>

namespace jobsite::game::testing {
namespace {

class CarControllerTruckTest : public DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        truck = &keyed(*car->addComponent<CarControllerTruck>());
    }
    // Both rear wheels must agree; the text names the step that failed.
    void expectRear(float brake, float motor, const char* when) {
        for (WheelCollider* w : rear) {
            EXPECT_FLOAT_EQ(w->brakeTorque(), brake) << when;
            EXPECT_FLOAT_EQ(w->motorTorque(), motor) << when;
        }
    }
    CarControllerTruck* truck = nullptr;
};

TEST_F(CarControllerTruckTest, SetUpTakesPitchCentreOfMassAndWheelRecords) {
    // A value that start() has to overwrite: if it did not, the smoothing below would begin at 3
    // and not at 1.
    engine->setPitch(3);
    frames(1);
    EXPECT_EQ(body->centerOfMass(), Vec3(0, -0.2f, 0.1f));
    // The records hold the front wheels first, then the rear: 0 and 1 are front, 2 and 3 rear.
    ASSERT_EQ(truck->wheels.size(), 4u);
    EXPECT_EQ(truck->wheels[0].col.get(), front[0]);
    EXPECT_EQ(truck->wheels[2].col.get(), rear[0]);
    EXPECT_EQ(truck->wheels[3].wheelTransform.get(), rearModels[1]);
    EXPECT_EQ(truck->wheels[3].wheelStartPos, Vec3(0.8f, -0.2f, -1.3f));
    // start() set 1, then one frame of smoothing toward the idle pitch.
    EXPECT_NEAR(engine->pitch(), math::lerp(1.0f, 0.5f, kStep * 1.5f), 1e-6f);
}

// The rows run in order on one truck, and the torques carry over: the 25 of the first row is still
// there while coasting in the second. Full throttle gives 25 and full steering 30 degrees, so half
// of each gives 12.5 and 15. The hand brake's 50 replaces the coasting brake's 980 and is not
// added to it.
TEST_F(CarControllerTruckTest, ThrottleSteerCoastingBrakeAndHandBrake) {
    struct Row {
        const char* label;
        float throttle, steer;
        bool handBrake;
        float brake, motor, steerAngle;
    };
    const Row rows[] = {
        {"full throttle", 1, 0, false, 0, 25, 0},
        {"coasting keeps the last motor torque", 0, 0, false, 980, 25, 0},
        {"hand brake overrides the coasting brake", 0, 0, true, 50, 25, 0},
        {"hand brake while driving", 1, 0, true, 50, 25, 0},
        {"reverse, steering left", -0.5f, -1, false, 0, -12.5f, -30},
        {"half right", 0.5f, 0.5f, false, 0, 12.5f, 15},
    };
    bool held = false;
    for (const Row& r : rows) {
        throttle(r.throttle);
        steer(r.steer);
        // The key event is sent only when the state changes, so the fourth row drives with the key
        // still held from the third.
        if (r.handBrake != held) {
            InputControl::keyEvent(KeyCode::Space, r.handBrake);
            held = r.handBrake;
            frames(1); // the release step of a hand brake is its own case
        }
        frames(1);
        expectRear(r.brake, r.motor, r.label);
        for (WheelCollider* w : front) {
            EXPECT_FLOAT_EQ(w->steerAngle(), r.steerAngle) << r.label;
            // The front wheels only steer; the motor acts on the rear ones.
            EXPECT_FLOAT_EQ(w->motorTorque(), 0) << r.label;
        }
        EXPECT_FLOAT_EQ(truck->starSCar, r.throttle) << r.label;
    }
}

// While the key is held, the motor torque of 25 stays although the throttle is back at zero. The
// release step writes 25 × 0 = 0, and that zero is what later coasting keeps.
TEST_F(CarControllerTruckTest, ReleasingTheHandBrakeFreesTheWheelsForOneStep) {
    throttle(1);
    frames(1);
    throttle(0);
    key(KeyCode::Space, true, 3);
    expectRear(50, 25, "held");
    key(KeyCode::Space, false);
    expectRear(0, 0, "the release step: motor from the zero throttle, no brake");
    frames(1);
    expectRear(980, 0, "the coasting brake again");
}

TEST_F(CarControllerTruckTest, WheelModelHangsBelowItsStartWithoutGroundContact) {
    frames(2);
    for (Transform* m : frontModels) {
        // The model's start height is -0.2; with no ground under the wheel it hangs a further 0.1
        // down.
        EXPECT_FLOAT_EQ(m->localPosition().y, -0.2f - 0.1f);
    }
    EXPECT_FLOAT_EQ(rearModels[0]->localPosition().x, -0.8f); // x and z stay
    EXPECT_FLOAT_EQ(rearModels[0]->localPosition().z, -1.3f);
}

TEST_F(CarControllerTruckTest, WheelModelSitsItsRadiusAboveTheContact) {
    ground();
    truck->wheelRadius = 0.35f;
    steer(1);
    frames(100); // settled on the coasting brake
    for (std::size_t i = 0; i < front.size(); ++i) {
        WheelHit hit;
        ASSERT_TRUE(front[i]->getGroundHit(hit));
        // Measured along the car's own up axis, so the result holds even if the car has settled at
        // a slight tilt.
        const float above = glm::dot(frontModels[i]->position() - hit.point, car->transform().up());
        EXPECT_NEAR(above, 0.35f, 2e-3f);
        // Spin about x, then the collider's steer about y; the model lies on its side (z 90).
        const Quat expected = math::fromEuler(truck->wheels[i].rotation, 30, 90);
        EXPECT_LT(math::angleBetween(frontModels[i]->localRotation(), expected), 0.05f);
    }
}

// One turn a minute is 6 degrees a second, so the spin grows by rpm × 6 × dt. 600 rpm for 0.25 s
// makes 900 degrees, which wraps to 180; -10 rpm for 0.1 s makes -6, and 2 - 6 wraps to 356.
TEST(WheelSpin, AdvancesByRpmAndWrapsIntoOneTurn) {
    struct Row {
        const char* label;
        float degrees, rpm, dt, expected;
    };
    const Row rows[] = {
        {"359 + 5 wraps to 4", 359, 5.0f / (0.02f * 6.0f), 0.02f, 4},
        {"backwards through 0", 2, -10, 0.1f, 356},
        {"several turns", 0, 600, 0.25f, 180},
        {"standing", 90, 0, 0.02f, 90},
    };
    for (const Row& r : rows) {
        const float spin = WheelDrive::advanceSpin(r.degrees, r.rpm, r.dt);
        EXPECT_NEAR(spin, r.expected, 1e-3f) << r.label;
        EXPECT_GE(spin, 0) << r.label;
        EXPECT_LE(spin, 360) << r.label;
    }
}

TEST_F(CarControllerTruckTest, EnginePitchSmoothsTowardMaxUnderThrottleAndMinWithout) {
    // Lets start() run first, as it sets the pitch and would undo the value given next.
    frames(1);
    engine->setPitch(1);
    throttle(1);
    frames(1);
    // Each frame covers a share of what is left: rate 0.8 going up, 1.5 going down. With a step of
    // 0.02 the first frame moves from 1 to 1.016, and the first one after release from 2 to 1.955.
    EXPECT_NEAR(engine->pitch(), 1 + (2 - 1) * kStep * 0.8f, 1e-6f);
    frames(600);
    EXPECT_NEAR(engine->pitch(), 2, 0.01f);
    throttle(0);
    frames(1);
    // The tolerance is wider here because 600 frames of smoothing come close to 2 but do not quite
    // reach it.
    EXPECT_NEAR(engine->pitch(), 2 + (0.5f - 2) * kStep * 1.5f, 1e-4f);
    frames(300);
    EXPECT_NEAR(engine->pitch(), 0.5f, 0.01f);
}

TEST_F(CarControllerTruckTest, HornPlaysOnlyWhenArmed) {
    AudioSource& sound = *soundSus->getComponent<AudioSource>();
    key(KeyCode::H, true);
    EXPECT_EQ(sound.playCount(), 0);
    key(KeyCode::H, false);
    truck->keyHorn_Bool = true;
    // Five frames with the key held must give one sound, not five.
    key(KeyCode::H, true, 5);
    EXPECT_EQ(sound.playCount(), 1);
}

// Sets a small lift range of 0.1 each way, which steps of 0.02 cross in about five frames. Raising
// the truck moves the wheel centres down, so fully raised is the negative end.
class TruckLiftTest : public CarControllerTruckTest {
protected:
    void SetUp() override {
        CarControllerTruckTest::SetUp();
        truck->speedWheelCol = 1; // 0.02 a frame
        truck->maxWheelCol = 0.1f;
        truck->minWheelCol = -0.1f;
        truck->suspension = clip("suspension");
        truck->suspensionStop = clip("suspensionStop");
    }
    float centre() const { return front[1]->center().y; }
    void expectCentres(float y, const char* when) {
        for (WheelCollider* w : front) {
            EXPECT_NEAR(w->center().y, y, 1e-5f) << when;
        }
        for (WheelCollider* w : rear) {
            EXPECT_NEAR(w->center().y, y, 1e-5f) << when;
        }
    }
};

TEST_F(TruckLiftTest, RaiseStopsWithinOneStepOfTheLimit) {
    key(KeyCode::PageUp, true, 3);
    expectCentres(-0.06f, "three raising steps: the wheel centres go down");
    EXPECT_FLOAT_EQ(truck->maxminWheel, -0.06f);
    frames(20);
    // The check comes after the step, and rounding in the repeated 0.02 may allow one more, so the
    // centre can end between -0.1 and -0.12. The maxminWheel value is held to exactly -0.1.
    EXPECT_LE(centre(), -0.1f + 1e-6f);
    EXPECT_GE(centre(), -0.12f - 1e-6f);
    EXPECT_FLOAT_EQ(truck->maxminWheel, -0.1f);
    // At the raised end min_Bool turns false and stops further raising, while max_Bool stays true
    // so that lowering is possible.
    EXPECT_FALSE(truck->min_Bool);
    EXPECT_TRUE(truck->max_Bool);
    const float stopped = centre();
    frames(5);
    EXPECT_EQ(centre(), stopped);
}

// A frame moves the wheels in the direction left by the frame before and only then takes over the
// new key. From -0.04 the first PageDown frame goes to -0.06, and two lowering frames bring it
// back to -0.02.
TEST_F(TruckLiftTest, SwitchingKeysMakesOneMoreStepTheOldWay) {
    key(KeyCode::PageUp, true, 2);
    key(KeyCode::PageUp, false);
    expectCentres(-0.04f, "raised two steps");
    key(KeyCode::PageDown, true);
    expectCentres(-0.06f, "the first lowering frame still raises");
    frames(2);
    expectCentres(-0.02f, "then it lowers");
}

TEST_F(TruckLiftTest, FirstLowerPressAfterStartRaisesOnceAndStorUpTruckBlocks) {
    key(KeyCode::PageDown, true);
    expectCentres(-0.02f, "liftTruck_Bool starts true");
    frames(1);
    expectCentres(0, "now lowering");
    key(KeyCode::PageDown, false);
    // With this flag false the lift keys have no effect, so three frames of PageUp leave the
    // centres at 0.
    truck->storUpTruck = false;
    key(KeyCode::PageUp, true, 3);
    expectCentres(0, "lift keys not allowed");
}

TEST_F(TruckLiftTest, KeySoundsPlayEvenAtTheLimit) {
    truck->min_Bool = false; // the lift is already fully raised
    AudioSource& sound = *soundSus->getComponent<AudioSource>();
    key(KeyCode::PageUp, true);
    expectCentres(0, "at the limit nothing moves");
    EXPECT_EQ(sound.clip(), truck->suspension);
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_TRUE(sound.loop());
    key(KeyCode::PageUp, false);
    // Each press and each release starts one sound, so a full PageUp makes two and the PageDown
    // after it brings the count to four.
    EXPECT_EQ(sound.playCount(), 2); // the loop, then the stop sound once
    key(KeyCode::PageDown, true);
    EXPECT_FALSE(sound.loop()) << "the lowering sound plays once";
    EXPECT_TRUE(sound.isPlaying());
    key(KeyCode::PageDown, false);
    EXPECT_EQ(sound.playCount(), 4);
}

// The angle runs evenly from 117.7 at min to -83.3 at max, 201 degrees in all: 14.5 of 29 is half,
// and 117.7 - 100.5 = 17.2. Speeds outside the range stop at the nearer end, and an empty range
// gives the rest angle.
TEST_F(DriveTest, NeedleSweepsTheScaleAndHoldsAtTheEnds) {
    frames(1); // the needle registers at start
    ASSERT_EQ(UISpeedTractor::thisSpeed.get(), needle);
    struct Row {
        const char* label;
        float speed, min, max, angle;
    };
    const Row rows[] = {
        {"at rest", 0, 0, 29, 117.7f},   {"half way", 14.5f, 0, 29, 17.2f},
        {"at 29", 29, 0, 29, -83.3f},    {"above 29", 80, 0, 29, -83.3f},
        {"min = max", 10, 5, 5, 117.7f}, {"below min", -3, 0, 29, 117.7f},
    };
    for (const Row& r : rows) {
        UISpeedTractor::ShowSpeed(r.speed, r.min, r.max);
        const Quat expected = math::fromEuler(0, 0, r.angle);
        EXPECT_LT(math::angleBetween(needle->transform().rotation(), expected), 1e-3f) << r.label;
    }
    UISpeedTractor::thisSpeed = nullptr;
    UISpeedTractor::ShowSpeed(10, 0, 29); // no needle: nothing happens
}

// Blocked is when blockCarController is false. Torque, brake, steering and starSCar then keep
// their last values although throttle and steering have changed. The engine pitch follows the kept
// starSCar of 1, so it goes on rising with the throttle at zero.
TEST_F(DriveTest, CraneTruckHoldsItsDriveWhileBlockedButKeepsItsFrameWork) {
    auto& crane = keyed(*car->addComponent<CarControllerCrane>());
    crane.keyHorn_Bool = true;
    throttle(1);
    steer(1);
    frames(1);
    EXPECT_FLOAT_EQ(rear[0]->motorTorque(), 25);
    crane.blockCarController = false;
    throttle(0);
    steer(-1);
    const float pitch = engine->pitch();
    key(KeyCode::H, true, 3);
    EXPECT_FLOAT_EQ(rear[0]->motorTorque(), 25);
    EXPECT_FLOAT_EQ(rear[0]->brakeTorque(), 0);
    EXPECT_FLOAT_EQ(front[0]->steerAngle(), 30);
    EXPECT_FLOAT_EQ(crane.starSCar, 1);
    EXPECT_GT(engine->pitch(), pitch) << "still smoothing toward maxPitch";
    EXPECT_EQ(soundSus->getComponent<AudioSource>()->playCount(), 1) << "the horn still works";
}

TEST_F(DriveTest, CarControllerEXBrakesOnLeftShiftAndStartsItsEngine) {
    // The clip and loop flag are set before the first frame, in which the controller starts the
    // engine sound.
    engine->setClip(clip("engine"));
    engine->setLoop(true);
    auto& ex = wire(*car->addComponent<CarControllerEX>());
    keys->handBrake = KeyCode::LeftShift; // nothing reads the table: Space must not brake
    frames(1);
    EXPECT_TRUE(engine->isPlaying());
    key(KeyCode::Space, true);
    // Space leaves the coasting brake of 980 in place; LeftShift, pressed while Space is still
    // down, changes it to 50.
    EXPECT_FLOAT_EQ(rear[0]->brakeTorque(), 980);
    key(KeyCode::LeftShift, true);
    EXPECT_FLOAT_EQ(rear[0]->brakeTorque(), 50);
    EXPECT_FLOAT_EQ(ex.starSCar, 0);
}

} // namespace
} // namespace jobsite::game::testing
