// The rear arm: slides that land exactly, joints clamped at their limits, an axis value that
// turns nothing, two buttons on one joint, the pitch rules, the work sound's start and the rams.
#include "tests/loader/LoaderFixture.h"

#include <gtest/gtest.h>

namespace jobsite::game::testing {
namespace {

using RearArronTest = LoaderFixture;

// The 1 here and the 30 below repeat the speeds set in buildRear() and must change with them. They
// give about 0.0167 units and 0.5 degrees a frame.
constexpr float kSlide = 1 * LoaderFixture::kDt; // units a frame
constexpr float kTurn = 30 * LoaderFixture::kDt; // degrees a frame

TEST_F(RearArronTest, SlidesStopExactlyOnTheirTargets) {
    struct Case {
        const char* label;
        Vec3 start;
        Vec3 expected; // after one forward step of arrow0 toward (-1, 0, 0)
    };
    // The last case starts (0, 3, 4) away from the target, a distance of 5, so one step splits
    // into 3/5 and 4/5 of its length. Moving each axis at full speed would fail it.
    const Case cases[] = {
        {"on the target stays", {-1, 0, 0}, {-1, 0, 0}},
        {"closer than a frame lands on it", {-1 + 0.5f * kSlide, 0, 0}, {-1, 0, 0}},
        {"exactly a frame away lands on it", {-1 + kSlide, 0, 0}, {-1, 0, 0}},
        {"far away moves one frame's travel", {0, 0, 0}, {-kSlide, 0, 0}},
        {"off the line heads straight for it",
         {-1, 3, 4},
         {-1, 3 - 0.6f * kSlide, 4 - 0.8f * kSlide}},
    };
    buildRear();
    // One frame lets the scripts start before the test begins placing parts.
    frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        rear->arrow0->setLocalPosition(c.start);
        // Set for a single frame and then cleared, so each case measures exactly one step from its
        // start.
        rear->kepcesol = true; // Arrow0up
        frames(1);
        rear->kepcesol = false;
        const Vec3 p = rear->arrow0->localPosition();
        // Landing must give the target itself with no rounding residue, hence exact equality; a
        // step that ends short of it is computed and gets a tolerance.
        if (c.expected == rear->forwardPos_Arrow) {
            EXPECT_EQ(p, c.expected);
        } else {
            EXPECT_NEAR(glm::length(p - c.expected), 0, 1e-5f);
        }
    }
}

TEST_F(RearArronTest, EachSlideRunsByItsButtonsAndByItsKeyGroup) {
    buildRear();
    frames(1);
    rear->arkakaldirbuton(); // both lifts down to their forward positions
    // The stroke is 1 unit and takes 60 frames; the ten extra would show any overshoot or jitter
    // at the end.
    frames(70);
    rear->arkakaldirbutondur();
    EXPECT_EQ(rear->targetA_L->localPosition(), rear->forwardPos_L);
    EXPECT_EQ(rear->targetB_R->localPosition(), rear->forwardPos_R);
    // U is shared by all groups, so the hold key 9 is what singles out arrow5 while the other
    // slides stay put.
    press(KeyCode::Alpha9); // arrow5 has keys only
    press(KeyCode::U);
    frames(70);
    EXPECT_EQ(rear->arrow5->localPosition(), rear->forwardPos_Arrow5);
}

TEST_F(RearArronTest, AJointHeldAgainstALimitStaysExactlyOnIt) {
    buildRear();
    frames(1);
    press(KeyCode::T);
    press(KeyCode::U);
    frames(60); // 30° of turning asked for, 20 allowed
    EXPECT_EQ(rear->myRotation_Arrow2.x, 20);
    EXPECT_NEAR(rear->Arrow2->localEulerAngles().x, 20, 1e-3f);
    // The release needs a frame to be polled; otherwise U would still be turning the joint forward
    // when the button starts turning it back.
    lift(KeyCode::U);
    frames(1);
    rear->bombirgeriac();
    // From 20 to -20 is 40 degrees, or 80 frames, so the joint spends the last 20 pushed against
    // the lower limit.
    frames(100);
    EXPECT_EQ(rear->myRotation_Arrow2.x, -20);
    // Joint 1 turns its y component, as its axis says.
    rear->kepceac = true;
    // The boom's button is still held here, but that joint rests on its limit and does not affect
    // this one.
    frames(3);
    EXPECT_NEAR(rear->myRotation_Arrow1.y, 3 * kTurn, 1e-4f);
    EXPECT_EQ(rear->myRotation_Arrow1.x, 0);
}

TEST_F(RearArronTest, AnAxisOutsideZeroToTwoTurnsNothingButRewritesTheRotation) {
    buildRear();
    // Set before the first frame, so the script takes x = 5 as its stored rotation when it starts.
    rear->Arrow3->setLocalEulerAngles({5, 0, 0});
    frames(1);
    // 7 matches none of the three axes, so no component of the stored vector changes.
    rear->myRotAxis_Arrow3 = static_cast<RearArron::RotAxis_Arrow3>(7);
    rear->Arrow3->setLocalEulerAngles({0, 33, 0}); // moved by someone else
    rear->bomikiileriac();
    frames(3);
    EXPECT_NEAR(rear->myRotation_Arrow3.x, 5, 1e-4f);
    // Compared as an angle between rotations, since different Euler angles can describe the same
    // one.
    EXPECT_NEAR(math::angleBetween(rear->Arrow3->localRotation(), math::fromEuler(5, 0, 0)), 0,
                1e-3f)
        << "the stored vector is written back on every step";
}

TEST_F(RearArronTest, TwoButtonPairsOnTheBoomTurnItTwiceAFrame) {
    buildRear();
    frames(1);
    // Both buttons turn Arrow2 forward and each adds its own 0.5 degrees, so two frames give 2
    // degrees. Dropping one leaves 0.5 a frame, for 2.5, and dropping both stops it there. The
    // total stays far below the limit of 20, so clamping cannot hide a missing step.
    rear->bombirileriac();
    rear->bomkokac();
    frames(2);
    EXPECT_NEAR(rear->myRotation_Arrow2.x, 4 * kTurn, 1e-4f);
    rear->bombirileriacdur();
    frames(1);
    EXPECT_NEAR(rear->myRotation_Arrow2.x, 5 * kTurn, 1e-4f);
    rear->bombacdur();
    frames(1);
    EXPECT_NEAR(rear->myRotation_Arrow2.x, 5 * kTurn, 1e-4f);
}

TEST_F(RearArronTest, KeysRaiseThePitchButtonsDoNotAndOnlyADirectionKeyBringsItDown) {
    buildRear();
    frames(1);
    rear->bomikiileriac();
    frames(3);
    rear->bomikiileriacdur();
    EXPECT_FLOAT_EQ(rearSound->pitch(), 1) << "buttons leave the sound alone";

    press(KeyCode::Y);
    press(KeyCode::J);
    frames(3);
    EXPECT_FLOAT_EQ(rearSound->pitch(), 1.14f);
    lift(KeyCode::Y);
    // The joint is read only after the release has been polled; one more frame must then leave it
    // exactly where it was.
    frames(2);
    const float stopped = rear->myRotation_Arrow3.x;
    frames(1);
    EXPECT_EQ(rear->myRotation_Arrow3.x, stopped) << "the hold key stops the joint";
    EXPECT_FLOAT_EQ(rearSound->pitch(), 1.14f) << "but not the engine";
    // The hold key is already up, so this shows that the direction key's release resets the pitch
    // on its own.
    lift(KeyCode::J);
    frames(1);
    EXPECT_FLOAT_EQ(rearSound->pitch(), 1);
}

TEST_F(RearArronTest, TheLeftLiftStartsTheWorkSoundOnceNotEveryHeldFrame) {
    buildRear();
    frames(1);
    // Makes sure the sound below is started by the lift and was not already running.
    ASSERT_FALSE(rearSound->isPlaying());
    press(KeyCode::N);
    press(KeyCode::U);
    // Half a second is half the stroke, so the lift is still moving and the sound is checked in
    // mid-travel.
    frames(30);
    EXPECT_TRUE(rearSound->isPlaying());
    EXPECT_EQ(rearSound->playCount(), 1) << "a clip restarted every frame buzzes";
    EXPECT_FLOAT_EQ(rearSound->pitch(), 1.14f);
}

TEST_F(RearArronTest, RamsWithBothEndsFaceEachOtherAndOneWithAnEndMissingIsSkipped) {
    buildRear();
    rear->bombirileriac();
    // Ten frames turn the boom 5 degrees and carry the rod end along, so the rams have to be aimed
    // again after the joint moved. A dot product of 1 means an end points straight at its partner.
    frames(10);
    const Vec3 along = glm::normalize(rear->Piston2G->position() - rear->Piston1G->position());
    EXPECT_NEAR(glm::dot(rear->Piston1G->forward(), along), 1, 1e-4f);
    EXPECT_NEAR(glm::dot(rear->Piston2G->forward(), -along), 1, 1e-4f);
    // Piston1B has no partner and must keep the unrotated pose it was built with.
    EXPECT_NEAR(math::angleBetween(rear->Piston1B->localRotation(), math::identity()), 0, 1e-3f);
}

TEST_F(RearArronTest, WithoutASoundTheArmWorksAndTheSharedPitchersDoNotFail) {
    // Capturing begins before the arm is built, so the line logged at start is counted.
    LogCapture log;
    buildRear(false);
    FrontBucket* bucket = make("Blade").object().addComponent<FrontBucket>();
    bucket->target = make("BladeJoint");
    // The bucket pitches through the rear arm, which has no source here, so both scripts meet the
    // missing sound while U is held.
    bucket->soundT = rear;
    bucket->KeyAB = KeyCode::V;
    bucket->KeyFOR = KeyCode::U;
    bucket->speed = 30;
    bucket->maxValue = 30;
    press(KeyCode::V);
    press(KeyCode::T);
    press(KeyCode::U);
    frames(5);
    EXPECT_GT(rear->myRotation_Arrow2.x, 0);
    EXPECT_GT(bucket->myRotation.x, 0);
    // Five frames with two scripts working would add more lines if either one logged on each pitch
    // change.
    EXPECT_EQ(log.lines().size(), 1u) << "one line at start, nothing per frame";
}

} // namespace
} // namespace jobsite::game::testing
