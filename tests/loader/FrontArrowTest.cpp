// The front arm: refused steps at the limits, the coupled plate and link, limits put in order,
// buttons and keys adding up, when the working pitch comes back down, and the rams.
#include "tests/loader/LoaderFixture.h"

#include <gtest/gtest.h>

namespace jobsite::game::testing {
namespace {

using FrontArrowTest = LoaderFixture;

constexpr float kArmStep = 30 * LoaderFixture::kDt;   // degrees a frame
constexpr float kPlateStep = 60 * LoaderFixture::kDt; // degrees a frame

TEST_F(FrontArrowTest, AStepThatWouldCrossALimitIsRefusedAndLeavesThePitch) {
    struct Case {
        const char* label;
        bool arm;   // else the plate
        float sign; // the step's direction
        int button; // 0 kova, 1 kovaa, 2 pressing, 3 presiki
    };
    const Case cases[] = {
        {"arm forward at its maximum", true, 1, 0},
        {"arm back at its minimum", true, -1, 1},
        {"plate forward at its maximum", false, 1, 2},
        {"plate back at its minimum", false, -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SceneManager::reset();
        FrontArrow& f = buildFront();
        frames(1);
        const float start = c.arm ? f.armRot.x : f.plateRot.x;
        // Two thirds of a step short of the limit: the next step would pass it.
        const float limit = start + c.sign * (c.arm ? kArmStep : kPlateStep) * 0.66f;
        float& bound = c.arm ? (c.sign > 0 ? f.maxArmAngle : f.minArmAngle)
                             : (c.sign > 0 ? f.maxPlateAngle : f.minPlateAngle);
        bound = limit;
        frontSound->setPitch(0.7f);
        bool* flags[] = {&f.kova, &f.kovaa, &f.pressing, &f.presiki};
        *flags[c.button] = true;
        frames(3);
        EXPECT_EQ(c.arm ? f.armRot.x : f.plateRot.x, start) << "never set to the limit";
        EXPECT_FLOAT_EQ(frontSound->pitch(), 0.7f);
        if (c.arm) {
            EXPECT_FLOAT_EQ(f.plateRot.x, -10) << "a refused arm step moves nothing";
        }
    }
}

TEST_F(FrontArrowTest, PlateAndLinkFollowTheArmTheOtherWayPastThePlatesOwnLimits) {
    buildFront();
    frames(1);
    EXPECT_NEAR(front->DetRot.x, 15, 1e-4f) << "the link's pose is read at start";
    front->butononkovakaldir(); // kova: the arm's angle grows
    frames(50);
    front->butononkovakaldirdur();
    frames(1);
    const float moved = front->armRot.x - 10;
    EXPECT_NEAR(moved, 50 * kArmStep, 1e-3f);
    EXPECT_NEAR(front->plateRot.x, -10 - moved, 1e-3f);
    EXPECT_NEAR(front->DetRot.x, 15 - moved, 1e-3f);
    EXPECT_LT(front->plateRot.x, front->minPlateAngle) << "no limit test on the coupled parts";
    EXPECT_FLOAT_EQ(frontSound->pitch(), 1.14f);
    // The poses are written every frame from the vectors.
    EXPECT_NEAR(front->arm->localEulerAngles().x, front->armRot.x, 1e-3f);
    EXPECT_NEAR(math::deltaAngle(front->plate->localEulerAngles().x, front->plateRot.x), 0, 1e-3f);

    // Out of its own range the plate refuses its own steps until the arm brings it back.
    front->kaldirbuton();
    frames(2);
    front->kaldirbutondur();
    EXPECT_NEAR(front->plateRot.x, -10 - moved, 1e-3f);
}

TEST_F(FrontArrowTest, ReversedLimitsAreSwappedOnTheFirstFrameAndThenWork) {
    buildFront();
    front->minArmAngle = 40;
    front->maxArmAngle = 0;
    front->minPlateAngle = 30;
    front->maxPlateAngle = -30;
    frames(1);
    EXPECT_EQ(front->minArmAngle, 0);
    EXPECT_EQ(front->maxArmAngle, 40);
    EXPECT_EQ(front->minPlateAngle, -30);
    EXPECT_EQ(front->maxPlateAngle, 30);
    press(KeyCode::Z);
    press(KeyCode::U);
    frames(4); // a key pressed between frames acts from the next frame on
    EXPECT_NEAR(front->armRot.x, 10 + 4 * kArmStep, 1e-3f);
}

TEST_F(FrontArrowTest, AButtonAndItsKeyMoveThePartTwiceAFrameAndOppositeButtonsCancel) {
    buildFront();
    frames(1);
    press(KeyCode::Z);
    press(KeyCode::U);
    frames(1);
    const float before = front->armRot.x;
    front->butononkovakaldir(); // the same way as Z + U
    frames(1);
    EXPECT_NEAR(front->armRot.x - before, 2 * kArmStep, 1e-4f);
    front->butononkovakaldirdur();
    lift(KeyCode::U);
    lift(KeyCode::Z);
    frames(1);

    frontSound->setPitch(1);
    const float plate = front->plateRot.x;
    front->indirbuton();
    front->kaldirbuton();
    frames(5);
    EXPECT_NEAR(front->plateRot.x, plate, 1e-4f);
    EXPECT_FLOAT_EQ(frontSound->pitch(), 1.14f);
}

TEST_F(FrontArrowTest, OnlyAForwardOrBackKeyComingUpBringsThePitchBack) {
    buildFront();
    frames(1);
    press(KeyCode::Z);
    press(KeyCode::U);
    frames(3);
    ASSERT_FLOAT_EQ(frontSound->pitch(), 1.14f);
    lift(KeyCode::Z); // hold key first: the part stops, the engine stays up
    frames(2);
    const float stopped = front->armRot.x;
    EXPECT_FLOAT_EQ(frontSound->pitch(), 1.14f);
    lift(KeyCode::U);
    frames(1);
    EXPECT_FLOAT_EQ(frontSound->pitch(), 1);
    EXPECT_EQ(front->armRot.x, stopped);

    front->indirbuton();
    frames(2);
    front->indirbutondur();
    frames(2);
    EXPECT_FLOAT_EQ(frontSound->pitch(), 1.14f) << "a button's release leaves it";
    press(KeyCode::J);
    frames(1);
    lift(KeyCode::J); // a back key with no hold key: no step, but its release still counts
    frames(1);
    EXPECT_FLOAT_EQ(frontSound->pitch(), 1);
}

TEST_F(FrontArrowTest, RamsFaceEachOtherAfterTheFrameAndAPairWithAnEndMissingIsSkipped) {
    buildFront();
    front->butononkovakaldir();
    frames(10);
    const Vec3 toRod = glm::normalize(front->Pis2T->position() - front->Pis1T->position());
    EXPECT_NEAR(glm::dot(front->Pis1T->forward(), toRod), 1, 1e-4f);
    EXPECT_NEAR(glm::dot(front->Pis2T->forward(), -toRod), 1, 1e-4f);
    // Pis2H is empty: its end is not aimed and only rides along with the arm.
    EXPECT_NEAR(math::angleBetween(front->Pis1H->localRotation(), math::identity()), 0, 1e-3f);
}

TEST_F(FrontArrowTest, WithoutASoundOnItsObjectTheArmStillWorksAndSaysSoOnce) {
    LogCapture log;
    buildFront(false);
    front->butononkovakaldir();
    frames(5);
    EXPECT_GT(front->armRot.x, 10);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("no AudioSource")) << log.lines().front();
}

} // namespace
} // namespace jobsite::game::testing
