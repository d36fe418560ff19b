/*
 * Checks the layout arithmetic that turns anchors, pivots and canvas scale into pixel boxes, and
 * which elements and canvases take part in it. A test builds elements on the fixture's canvas,
 * sets a window size or moves a transform, then compares pixel bounds or asks the layout for its
 * node and canvas lists. Pixel boxes are given as left, bottom, width and height, with y running
 * upward. Tests that change a transform run frames before reading the result, while the canvas
 * scale is asked for directly with a window size.
 */
#include "UiFixture.h"

namespace jobsite {
namespace {

using UiLayoutTest = UiFixture;

struct LayoutCase {
    const char* label;
    RectInit init;
    bool insideCentreBox; // child of a 200 × 100 box pinned at the centre
    Vec4 atReference;     // pixels at 1920 × 1080 (1 px per unit, canvas 1920 × 1080)
    Vec4 atSmall;         // pixels at 960 × 720 (0.5 px per unit, canvas 1920 × 1440)
};

// Take the top-right case: the pivot sits 10 left of and 20 below the corner, so its right edge is
// at 1910 and its top at 1060, giving 1810, 1010. In the small window the canvas is 1440 units
// high, so the bottom edge is 1440 - 20 - 50 = 1370 units, or 685 pixels.
TEST_F(UiLayoutTest, AnchorsAndPivotsPlaceBoxesAtTwoWindowSizes) {
    const LayoutCase cases[] = {
        {"centre, pinned",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
         false,
         {860, 490, 200, 100},
         {430, 335, 100, 50}},
        {"top-right corner, inset",
         {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}},
         false,
         {1810, 1010, 100, 50},
         {905, 685, 50, 25}},
        {"bottom-left corner, offset",
         {{0, 0}, {0, 0}, {0, 0}, {30, 40}, {60, 60}},
         false,
         {30, 40, 60, 60},
         {15, 20, 30, 30}},
        {"stretched, 20-unit margins",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
         false,
         {20, 20, 1880, 1040},
         {10, 10, 940, 700}},
        {"top bar, stretched across",
         {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}},
         false,
         {0, 980, 1920, 100},
         {0, 670, 960, 50}},
        {"child at its parent's corner",
         {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}},
         true,
         {865, 495, 10, 10},
         {432.5f, 337.5f, 5, 5}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.label);
        SceneObject* parent = nullptr;
        if (c.insideCentreBox) {
            parent =
                &element("Box", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
        }
        // Without a box the parent stays null and the anchors refer to the whole canvas; inside
        // the box they refer to its 200 × 100 area, whose corner is at 860, 490.
        SceneObject& o = element(c.label, c.init, parent);
        setWindow(1920, 1080);
        EXPECT_TRUE(near4(boundsOf(o), c.atReference));
        setWindow(960, 720);
        EXPECT_TRUE(near4(boundsOf(o), c.atSmall));
        // Removes the outermost object of the case, and flushes at once so that nothing of it is
        // left in the scene when the next case builds its own.
        destroy(parent ? *parent : o);
        scene().flushDestroyed();
    }
}

TEST_F(UiLayoutTest, ScaleModesAndMatchFactor) {
    constexpr auto kScale = CanvasScaleMode::ScaleWithScreenSize;
    constexpr auto kMatch = CanvasMatchMode::MatchWidthOrHeight;
    constexpr auto kExpand = CanvasMatchMode::Expand;
    struct Row {
        const char* label;
        CanvasScaleMode mode;
        CanvasMatchMode matchMode;
        // 0 follows the width ratio, 1 the height ratio. At 0.5 a 3840 × 540 window has ratios 2
        // and 0.5, whose geometric mean is 1; a plain average would give 1.25.
        float match;
        Vec2 window;
        float pixelsPerUnit;
    } rows[] = {
        {"width, half-width window", kScale, kMatch, 0, {960, 1080}, 0.5f},
        {"height, half-width window", kScale, kMatch, 1, {960, 1080}, 1},
        {"half-way blends geometrically", kScale, kMatch, 0.5f, {3840, 540}, 1},
        // The narrower side decides, whatever the match factor says.
        {"expand, a 4:3 window", kScale, kExpand, 1, {800, 600}, 800.0f / 1920},
        {"expand, a 21:9 window", kScale, kExpand, 0, {2560, 1080}, 1},
        {"constant pixel size", CanvasScaleMode::ConstantPixelSize, kMatch, 0, {640, 480}, 1.5f},
    };
    // Set for every row, though only the constant-pixel-size row expects it: the others must come
    // out of the window size alone.
    canvas->scaleFactor = 1.5f;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        canvas->scaleMode = r.mode;
        canvas->screenMatchMode = r.matchMode;
        canvas->matchWidthOrHeight = r.match;
        EXPECT_NEAR(canvas->pixelsPerUnit(r.window), r.pixelsPerUnit, 1e-5f);
        // The canvas width in units times the scale must give back the window width: 800 pixels at
        // 0.41667 is 1920 units.
        EXPECT_NEAR(canvas->size(r.window).x * r.pixelsPerUnit, r.window.x, 1e-3f);
    }
}

TEST_F(UiLayoutTest, TheGameMovesAndTurnsElementsThroughTheirTransforms) {
    SceneObject& marker = element("Marker", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {200, 100}});
    frames();
    EXPECT_TRUE(near4(boundsOf(marker), {0, 50, 200, 100}));

    // World positions of elements are canvas units, as the instrument panel relies on.
    marker.transform().setPosition({1000, 600, 0});
    // A quarter turn about the pivot swaps the sides of the upright bounds: 200 × 100 around 1000,
    // 600 becomes 100 × 200 starting at 950, 500.
    marker.transform().setLocalEulerAngles({0, 0, 90});
    frames();
    EXPECT_TRUE(near4(boundsOf(marker), {950, 500, 100, 200}));
    EXPECT_EQ(marker.getComponent<UIRect>()->anchoredPosition, Vec2(1000, 600));

    // The move is kept relative to the anchor when the window changes.
    setWindow(960, 540);
    // Half the size in both directions keeps the canvas at 1920 × 1080 units, so the position
    // stays the same and just the pixel bounds halve.
    frames();
    EXPECT_TRUE(near4(boundsOf(marker), {475, 250, 50, 100}));
    EXPECT_EQ(marker.transform().position(), Vec3(1000, 600, 0));
}

TEST_F(UiLayoutTest, InactiveElementsAndDisabledCanvasesAreLeftOut) {
    SceneObject& a = element("A", {});
    SceneObject& b = element("B", {});
    b.setActive(false);
    // Builds the node list afresh on each call, so a change of state shows without running a
    // frame.
    auto has = [](const SceneObject& o) {
        for (const UiNode& n : UiLayout::build(UiSystem::screenSize())) {
            if (n.object == &o) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(has(a));
    EXPECT_FALSE(has(b));
    // A is still active itself; switching off its canvas alone must drop it.
    canvas->setEnabled(false);
    EXPECT_FALSE(has(a));
}

// Canvases of one sorting order stack in scene order (a later root, or one deeper in a later
// branch, on top), not in the order they were made; a higher order is on top of both.
TEST_F(UiLayoutTest, CanvasesStackBySortingOrderThenSceneOrder) {
    SceneObject& earlier = scene().createObject("Earlier");
    SceneObject& later = scene().createObject("Later");
    SceneObject& deep = scene().createObject("Deep", &earlier.transform());
    Canvas* top = later.addComponent<Canvas>(); // made first, last in the scene
    Canvas* below = deep.addComponent<Canvas>();
    Canvas* raised = scene().createObject("Raised").addComponent<Canvas>();
    raised->sortingOrder = 1;
    // Runs from bottom to top, with the fixture's own canvas first. Deep was created after Later
    // but sorts with its root, Earlier, and so lies below it.
    std::vector<Canvas*> order = UiLayout::rootCanvases();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], canvas);
    EXPECT_EQ(order[1], below);
    EXPECT_EQ(order[2], top);
    EXPECT_EQ(order[3], raised);
}

} // namespace
} // namespace jobsite
