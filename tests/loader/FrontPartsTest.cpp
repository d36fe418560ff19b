// The front bucket, the thumb and the front feet: their steps, their limits, and the rear arm's
// working sound that all of them pitch.
#include "tests/loader/LoaderFixture.h"

#include <gtest/gtest.h>

namespace jobsite::game::testing {
namespace {

class FrontPartsTest : public LoaderFixture {
protected:
    void SetUp() override {
        LoaderFixture::SetUp();
        buildRear();
        bucket = make("BucketWork").object().addComponent<FrontBucket>();
        bucket->target = make("Blade");
        bucket->Pis1T = make("BladeRam1", nullptr, {0, 0, -1});
        bucket->Pis2T = make("BladeRam2", bucket->target.get(), {0, 0.5f, 0.5f});
        bucket->KeyAB = KeyCode::V;
        bucket->KeyFOR = KeyCode::U;
        bucket->KeyBAK = KeyCode::J;
        bucket->speed = 30;
        bucket->minValue = -10;
        bucket->maxValue = 10;
        bucket->soundT = rear;

        thumb = make("ThumbWork").object().addComponent<Ticks>();
        thumb->target_Ticks = make("Thumb");
        thumb->KeyAB = KeyCode::Alpha0;
        thumb->KeyFOR = KeyCode::U;
        thumb->KeyBAK = KeyCode::J;
        thumb->speed = 30;
        thumb->minValue = -10;
        thumb->maxValue = 10;
        thumb->myRotAxis = Ticks::RotAxis::ZAxis;
        thumb->soundR = rear;

        feet = make("FeetWork").object().addComponent<FrontLift>();
        feet->targetA_L = make("FootL", nullptr, {-1, 1, 0});
        feet->targetB_R = make("FootR", nullptr, {1, 1, 0});
        feet->forwardPos_L = {-1, 0, 0};
        feet->rearPos_L = {-1, 1, 0};
        feet->forwardPos_R = {1, 0, 0};
        feet->rearPos_R = {1, 1, 0};
        feet->speed = 1;
        feet->KeyAB_L = KeyCode::B;
        feet->KeyFOR_L = KeyCode::U;
        feet->KeyBAK_L = KeyCode::J;
        feet->KeyAB_R = KeyCode::K;
        feet->KeyFOR_R = KeyCode::U;
        feet->KeyBAK_R = KeyCode::J;
        feet->soundG = rear;
        frames(1);
    }

    FrontBucket* bucket = nullptr;
    Ticks* thumb = nullptr;
    FrontLift* feet = nullptr;
};

TEST_F(FrontPartsTest, JointsTurnTheirAxisAndStayExactlyOnTheirLimits) {
    press(KeyCode::V);
    press(KeyCode::U);
    frames(3);
    EXPECT_NEAR(bucket->myRotation.x, 3 * 0.5f, 1e-4f);
    frames(60);
    EXPECT_EQ(bucket->myRotation.x, 10);
    lift(KeyCode::V);
    press(KeyCode::Alpha0);
    frames(60);
    EXPECT_EQ(thumb->myRotation.z, 10);
    EXPECT_EQ(thumb->myRotation.x, 0);
    EXPECT_NEAR(thumb->target_Ticks->localEulerAngles().z, 10, 1e-3f);

    // The bucket's ram follows its joint after the frame.
    const Vec3 along = glm::normalize(bucket->Pis2T->position() - bucket->Pis1T->position());
    EXPECT_NEAR(glm::dot(bucket->Pis1T->forward(), along), 1, 1e-4f);
}

TEST_F(FrontPartsTest, ForwardAndBackTogetherNetZeroOnAJointAndVisitBothEndsOnASlide) {
    press(KeyCode::V);
    press(KeyCode::U);
    frames(3);
    const float turned = bucket->myRotation.x;
    press(KeyCode::J);
    frames(5);
    EXPECT_NEAR(bucket->myRotation.x, turned, 1e-4f);

    // The left foot halfway: a step toward the lowered place, then one back toward the stowed.
    feet->targetA_L->setLocalPosition({-1, 0.5f, 0});
    press(KeyCode::B);
    frames(2);
    EXPECT_NEAR(feet->targetA_L->localPosition().y, 0.5f, 1e-5f);
    // From the stowed place the forward step leaves it and the back step lands on it again.
    feet->targetA_L->setLocalPosition(feet->rearPos_L);
    frames(1);
    EXPECT_EQ(feet->targetA_L->localPosition(), feet->rearPos_L);
    lift(KeyCode::J);
    frames(61);
    EXPECT_EQ(feet->targetA_L->localPosition(), feet->forwardPos_L);
    EXPECT_EQ(feet->targetB_R->localPosition(), Vec3(1, 1, 0)) << "its own keys only";
}

TEST_F(FrontPartsTest, EveryoneSharesTheRearArmsSoundAndTheLastWriterInAFrameWins) {
    // Scene order: rear arm, bucket, thumb, feet. The feet use their own direction keys here.
    feet->KeyFOR_L = feet->KeyFOR_R = KeyCode::I;
    feet->KeyBAK_L = feet->KeyBAK_R = KeyCode::O;
    press(KeyCode::B);
    press(KeyCode::I);
    frames(2);
    ASSERT_FLOAT_EQ(rearSound->pitch(), 1.14f);

    // The bucket starts moving in the frame the feet's key comes up: the feet write last.
    press(KeyCode::V);
    press(KeyCode::U);
    lift(KeyCode::I);
    frames(1);
    EXPECT_GT(bucket->myRotation.x, 0);
    EXPECT_FLOAT_EQ(rearSound->pitch(), 1);
    frames(1);
    EXPECT_FLOAT_EQ(rearSound->pitch(), 1.14f);

    // And the other way round: the rear arm's release comes first and is overwritten.
    press(KeyCode::T);
    frames(1);
    lift(KeyCode::V);
    lift(KeyCode::T);
    press(KeyCode::I); // the feet keep the engine up; every U group writes 1 before them
    lift(KeyCode::U);
    frames(1);
    EXPECT_FLOAT_EQ(rearSound->pitch(), 1.14f);
}

} // namespace
} // namespace jobsite::game::testing
