#include "UiFixture.h"

namespace jobsite {
namespace {

// A 400 × 300 viewport at the centre (pixels 760..1160 × 390..690) over a list of ten
// 100-unit rows, 1000 units in all, hanging from the viewport's top.
class UIScrollAreaTest : public UiFixture {
protected:
    static constexpr float kTop = 150;    // content pivot (its top) at rest, viewport units
    static constexpr float kBottom = 850; // the same, scrolled to the end

    void SetUp() override {
        UiFixture::SetUp();
        SceneObject& view =
            element("View", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}});
        area = view.addComponent<UIScrollArea>();
        contentObject = &element("Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}}, &view);
        for (int i = 0; i < 10; ++i) {
            SceneObject& row =
                element("Row" + std::to_string(i),
                        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -100.0f * i}, {0, 100}}, contentObject);
            row.addComponent<UIImage>();
            rows.push_back(&row);
        }
        frames();
    }

    float contentY() const { return contentObject->transform().localPosition().y; }

    void drag(Vec2 from, Vec2 to, int steps = 5) {
        pointerTo(from);
        pointerDown();
        frames();
        for (int i = 1; i <= steps; ++i) {
            pointerTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            frames();
        }
    }

    int drawnRows() const {
        // Each row is one quad; nothing else in the scene draws.
        return static_cast<int>(drawList.vertices.size() / 4);
    }

    UIScrollArea* area = nullptr;
    SceneObject* contentObject = nullptr;
    std::vector<SceneObject*> rows;
};

TEST_F(UIScrollAreaTest, ClampedDragStopsAtBothEnds) {
    area->movementType = ScrollMovement::Clamped;
    EXPECT_FLOAT_EQ(contentY(), kTop);
    drag({960, 400}, {960, 680}); // up by 280: the list follows the pointer
    EXPECT_FLOAT_EQ(contentY(), kTop + 280);
    pointerTo({960, 2400}); // far past the end
    frames();
    EXPECT_FLOAT_EQ(contentY(), kBottom);
    pointerTo({960, -2000}); // and past the start
    frames();
    EXPECT_FLOAT_EQ(contentY(), kTop);
    pointerUp();
    frames(30);
    EXPECT_FLOAT_EQ(contentY(), kTop);
}

TEST_F(UIScrollAreaTest, WheelScrollsAndStaysInside) {
    pointerTo({960, 540});
    ScriptedInput::scroll(-1); // toward the player: further down the list
    frames();
    EXPECT_FLOAT_EQ(contentY(), kTop + area->scrollSensitivity);
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 0)); // the camera does not zoom as well
    ScriptedInput::scroll(5);
    frames();
    EXPECT_FLOAT_EQ(contentY(), kTop);
    ScriptedInput::scroll(-100);
    frames();
    EXPECT_FLOAT_EQ(contentY(), kBottom);

    pointerTo({100, 100}); // the wheel outside the viewport is the game's
    ScriptedInput::scroll(3);
    frames();
    EXPECT_FLOAT_EQ(contentY(), kBottom);
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 3));
}

TEST_F(UIScrollAreaTest, ElasticPullGivesLessThanThePointerAndSpringsBack) {
    area->movementType = ScrollMovement::Elastic;
    drag({960, 600}, {960, 400}); // pulling down past the top
    const float pulled = kTop - contentY();
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 200);
    pointerUp();
    frames(60);
    EXPECT_NEAR(contentY(), kTop, 0.01f);
}

TEST_F(UIScrollAreaTest, AFlickGlidesOnAndStopsInside) {
    area->movementType = ScrollMovement::Clamped;
    drag({960, 400}, {960, 500}, 2);
    pointerUp();
    frames();
    const float released = contentY();
    frames(20);
    EXPECT_GT(contentY(), released);
    frames(600);
    EXPECT_EQ(area->velocity(), Vec2(0, 0));
    EXPECT_LE(contentY(), kBottom);
}

TEST_F(UIScrollAreaTest, RowsOutsideTheViewportAreCulledAndTheRestClipped) {
    frames();
    EXPECT_EQ(drawnRows(), 3); // rows 0..2 fill it; row 3 only touches the bottom edge
    for (const DrawCommand2D& c : drawList.commands) {
        EXPECT_TRUE(c.clipped);
        EXPECT_EQ(c.clipRect, Vec4(760, 390, 400, 300));
    }
    pointerTo({960, 540});
    ScriptedInput::scroll(-1); // 60 units: row 3 comes partly into view
    frames();
    EXPECT_EQ(drawnRows(), 4);

    // A row laid out below the viewport cannot be hit through the clip.
    EXPECT_EQ(UiSystem::raycast({960, 300}), nullptr);
    EXPECT_EQ(UiSystem::raycast({960, 680}), rows[0]);
}

TEST_F(UIScrollAreaTest, DraggingFromAButtonScrollsAndLetsTheButtonGoWithoutAClick) {
    UIButton* levelButton = rows[1]->addComponent<UIButton>();
    levelButton->onPress.target = "/Bridge#HandlerRecorder.Down";
    levelButton->onRelease.target = "/Bridge#HandlerRecorder.Up";
    levelButton->onClick.target = "/Bridge#HandlerRecorder.Clicked";
    area->movementType = ScrollMovement::Clamped;
    drag({960, 500}, {960, 530}, 3);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"press", "release"}));
    EXPECT_FLOAT_EQ(contentY(), kTop + 30);
    pointerUp();
    frames();
    EXPECT_EQ(recorder->calls.size(), 2u);

    tap({960, 560}, {963, 562}); // a small wobble is still a click (row 1 is now at 520..620)
    EXPECT_EQ(recorder->calls.size(), 5u);
    EXPECT_EQ(recorder->calls.back(), "click");
}

} // namespace
} // namespace jobsite
