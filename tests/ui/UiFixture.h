/*
 * Gives the UI tests a fresh scene, a canvas and a frame loop that they step by hand. A test
 * builds elements, sets scripted pointer state and calls frames(). Each frame polls input, lets
 * UiSystem handle the pointer and rebuilds drawList, which the test then reads. Handler calls from
 * buttons end up in the recorder, in the order they were made. Layout can also be checked without
 * running a frame, through boundsOf().
 */
#pragma once
// A scene with one canvas, driven through the frame loop with scripted pointer input.
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/DrawList2D.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollArea.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace jobsite {

// Stands in for a control bridge: records which of its handlers the UI called.
class HandlerRecorder : public Behaviour {
public:
    std::vector<std::string> calls;
    void down() { calls.push_back("press"); }
    void up() { calls.push_back("release"); }
    void clicked() { calls.push_back("click"); }
    // The names given here are the last part of a button's target string, so renaming one means
    // changing the targets in the tests too.
    void describe(Describe& d) override {
        d.handler("Down", &HandlerRecorder::down);
        d.handler("Up", &HandlerRecorder::up);
        d.handler("Clicked", &HandlerRecorder::clicked);
    }
};

// The defaults describe a 100 × 100 box pinned by its middle to the middle of its parent. Tests
// fill this by position, so the field order matters.
struct RectInit {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
};

class UiFixture : public ::testing::Test {
protected:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    void SetUp() override {
        // The types are registered and the global systems reset before any object is made, so
        // nothing is carried over from an earlier test.
        registerUiTypes();
        TypeRegistry::add<HandlerRecorder>("HandlerRecorder");
        SceneManager::reset();
        InputControl::resetAll();
        UiSystem::reset();
        TimeControl::reset();
        setWindow(1920, 1080);
        FrameSystems systems;
        systems.pollInput = [] { InputControl::beginFrame(Time::unscaledDeltaTime()); };
        systems.deliverEvents = [] { UiSystem::processPointer(); };
        // Captures the fixture itself, so the window size is read anew in each frame and a
        // setWindow() call shows in the next one.
        systems.draw = [this] { UiSystem::buildDrawList(drawList, windowPx.x, windowPx.y); };
        loop = FrameLoop(std::move(systems));

        SceneObject& canvasObject = scene().createObject("Canvas");
        canvas = canvasObject.addComponent<Canvas>();
        canvas->referenceResolution = {1920, 1080};
        // Width alone sets the scale: a window 960 wide gives 0.5 pixels per unit, whatever its
        // height.
        canvas->matchWidthOrHeight = 0;
        SceneObject& bridgeObject = scene().createObject("Bridge");
        recorder = bridgeObject.addComponent<HandlerRecorder>();
    }

    void TearDown() override {
        UiSystem::reset();
        SceneManager::reset();
        InputControl::resetAll();
    }

    static Scene& scene() { return SceneManager::active(); }

    void setWindow(int w, int h) {
        // Both copies of the size must change together: drawing uses windowPx, while boundsOf()
        // asks UiSystem.
        windowPx = {w, h};
        UiSystem::setScreenSize(w, h);
    }

    SceneObject& element(const std::string& name, const RectInit& init,
                         SceneObject* parent = nullptr) {
        // Without a parent the element hangs directly from the canvas.
        SceneObject& o =
            scene().createObject(name, parent ? &parent->transform() : &canvas->transform());
        UIRect* r = o.addComponent<UIRect>();
        r->anchorMin = init.anchorMin;
        r->anchorMax = init.anchorMax;
        r->pivot = init.pivot;
        r->anchoredPosition = init.anchoredPosition;
        r->sizeDelta = init.sizeDelta;
        return o;
    }

    // A button bound to the recorder, with an image to be hit.
    UIButton* button(const std::string& name, const RectInit& init, SceneObject* parent = nullptr) {
        SceneObject& o = element(name, init, parent);
        o.addComponent<UIImage>();
        UIButton* b = o.addComponent<UIButton>();
        // The path, class and handler name must match the "Bridge" object made in SetUp() and the
        // names in HandlerRecorder::describe().
        b->onPress.target = "/Bridge#HandlerRecorder.Down";
        b->onRelease.target = "/Bridge#HandlerRecorder.Up";
        b->onClick.target = "/Bridge#HandlerRecorder.Clicked";
        return b;
    }

    void frames(int n = 1) { loop.frames(n, kFrameSeconds); }
    // These only set the scripted state; the UI reacts to it in the next frames() call.
    void pointerTo(Vec2 px) { ScriptedInput::pointer(px); }
    void pointerDown() { ScriptedInput::pointerButton(0, true); }
    void pointerUp() { ScriptedInput::pointerButton(0, false); }
    // Down at `at`, one frame, up at `releaseAt`, one frame.
    void tap(Vec2 at, Vec2 releaseAt) {
        pointerTo(at);
        pointerDown();
        // The frame between press and release lets the UI see them as two separate events.
        frames();
        pointerTo(releaseAt);
        pointerUp();
        frames();
    }

    // Pixel bounds (x, y, w, h) of an object in the current layout.
    Vec4 boundsOf(const SceneObject& o) {
        // The layout is built anew on each call, so a changed window or rect shows at once. A
        // missing object fails the test but does not stop it.
        for (const UiNode& n : UiLayout::build(UiSystem::screenSize())) {
            if (n.object == &o) {
                return n.boundsPx();
            }
        }
        ADD_FAILURE() << "no layout node for " << o.path();
        return {};
    }

    FrameLoop loop;
    DrawList2D drawList;
    glm::ivec2 windowPx{1920, 1080};
    // Both components live on objects of the active scene, which TearDown() resets.
    Canvas* canvas = nullptr;
    HandlerRecorder* recorder = nullptr;
};

// Returns an AssertionResult instead of a bool so that a failing EXPECT_TRUE prints both vectors.
// A difference equal to the tolerance still passes.
inline ::testing::AssertionResult near4(Vec4 actual, Vec4 expected, float tolerance = 0.01f) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(actual[i] - expected[i]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
                   << ") != (" << expected.x << ", " << expected.y << ", " << expected.z << ", "
                   << expected.w << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace jobsite
