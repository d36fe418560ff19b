/*
 * Runs script text through ScriptRunner inside the test process, against a small scene built by
 * the fixture. The runner reaches the outside through two host callbacks: one advances the
 * fixture's frame loop and counts the frames, the other collects printed lines in a vector. Tests
 * then compare the return code (0 for success, 2 for a failed script), the frame count, the output
 * and the state of the scene. Scene, counter and output live in the fixture, so they carry over
 * between several runs in one test unless it clears them.
 */
#include "engine/runtime/ScriptRunner.h"

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Systems.h"
#include "engine/store/Settings.h"
#include "tests/scene/SceneFixture.h"

#include <gtest/gtest.h>

namespace jobsite {
namespace {

struct Gauge : Behaviour {
    int presses = 0;
    int lastLevel = 0;
    float needle = 12.5f;
    void press() { ++presses; }
    void level(int n) { lastLevel = n; }
    // The names given here are the ones scripts use: "needle" appears in a dump, and "press" and
    // "level" are what call looks up after the dot.
    void describe(Describe& d) override {
        d.field("needle", needle);
        d.handler("press", &Gauge::press);
        d.handler("level", &Gauge::level);
    }
};

// Walks a metre along x each frame and hides the hook once it passes x = 6.
struct Walker : Behaviour {
    // May stay null, in which case the walker only moves.
    SceneObject* hook = nullptr;
    void update() override {
        Transform& t = object().transform();
        // The step is per frame and ignores the clock, so from x = 0 the position equals the
        // number of frames run, which lets the tests predict exact counts.
        t.setPosition(t.position() + Vec3(1, 0, 0));
        if (hook && t.position().x > 6) {
            hook->setActive(false);
        }
    }
};

class ScriptRunnerTest : public testing::SceneTest {
protected:
    void SetUp() override {
        // The base class resets the scene manager and the clocks, so it has to run before objects
        // are created.
        SceneTest::SetUp();
        // Keeps "store set" lines in the tests away from a settings file on disk.
        Settings::useInMemory();
        InputControl::resetAll();
        TypeRegistry::add<Gauge>("Gauge");
        TypeRegistry::add<Walker>("Walker");
        loop.systems() = headlessSystems();
        SceneObject& panel = scene().createObject("Crane Panel");
        gauge = panel.addComponent<Gauge>();
        // As a child of the panel the hook has the path "/Crane Panel/Hook", which also exercises
        // paths with a space in them.
        scene().createObject("Hook", &panel.transform()).setTag("Hook");
    }
    // Each call builds a new runner. The callbacks capture this, which is fine because the runner
    // is gone before the call returns. The name "test.script" is what error messages put before
    // the line number.
    int run(const std::string& text) {
        ScriptHost host;
        host.runFrames = [this](int n) {
            framesRun += n;
            frames(n);
        };
        host.print = [this](const std::string& line) { out.push_back(line); };
        return ScriptRunner(std::move(host)).run(text, "test.script");
    }

    Gauge* gauge = nullptr;
    int framesRun = 0;
    std::vector<std::string> out;
};

TEST_F(ScriptRunnerTest, StoreFindAndSceneLinesPrintAsDocumented) {
    // Eight commands give six lines, since "store set" prints nothing. In "store set New System 1"
    // the key holds a space, so the value is the last word.
    EXPECT_EQ(run("store set Coins 40\nstore get Coins\nstore get Level2durumu\n"
                  "store set New System 1\nstore get New System\nfind Gauge\n"
                  "find tag:Hook\nscene\n"),
              0);
    std::vector<std::string> expected{"store: Coins=40",         "store: Level2durumu absent",
                                      "store: New System=1",     "find: /Crane Panel",
                                      "find: /Crane Panel/Hook", "scene: Untitled"};
    EXPECT_EQ(out, expected);
}

TEST_F(ScriptRunnerTest, CallsHandlersByPathOrByType) {
    EXPECT_EQ(run("call /Crane Panel#Gauge.press\ncall @Gauge.press\ncall @Gauge.level 7\n"), 0);
    // One press came through the object path and one through the type name.
    EXPECT_EQ(gauge->presses, 2);
    EXPECT_EQ(gauge->lastLevel, 7);
}

TEST_F(ScriptRunnerTest, DumpAndMoveUseObjectPaths) {
    EXPECT_EQ(run("move /Crane Panel/Hook 1 2 3\ndump /Crane Panel/Hook\ndump @Gauge\n"), 0);
    // move prints nothing, so the two lines are the two dumps.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NE(out[0].find("\"path\":\"/Crane Panel/Hook\""), std::string::npos);
    EXPECT_NE(out[0].find("\"position\":[1,2,3]"), std::string::npos);
    EXPECT_NE(out[1].find("\"needle\":12.5"), std::string::npos);
}

TEST_F(ScriptRunnerTest, FramesSecondsKeysAndAxesDriveTheLoop) {
    EXPECT_EQ(run("frames 3\nseconds 0.5\nkey down Space\nframes 1\n"), 0);
    // Half a second at 60 frames a second is 30 frames, so the total is 34.
    EXPECT_EQ(framesRun, 3 + 30 + 1);
    // Nothing released the key, so it is still held after the script has ended.
    EXPECT_TRUE(Input::getKey(KeyCode::Space));
    EXPECT_EQ(run("axis Mouse X 0.25\nframes 1\n"), 0);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0.25f);
}

TEST_F(ScriptRunnerTest, UntilWaitsForWhatItWatchesAndFailsWhenItNeverComes) {
    SceneObject& hook = *scene().find("/Crane Panel/Hook");
    scene().createObject("Walker").addComponent<Walker>()->hook = &hook;
    SceneObject& ground = scene().createObject("Ground");
    ground.addComponent<BoxCollider>()->setSize({20, 1, 20});
    SceneObject& crate = scene().createObject("Crate");
    crate.transform().setPosition({0, 3, 0});
    crate.addComponent<RigidBody>()->setMass(50);
    crate.addComponent<BoxCollider>()->setSize({1, 1, 1});

    EXPECT_EQ(run("until /Walker near 4 0 0.5\n"), 0);
    // near takes X, Z and a radius. After three frames the walker is 1 m from x = 4, outside the
    // radius of 0.5; after the fourth it is on the spot, and the wait stops at once.
    EXPECT_EQ(framesRun, 4);
    // The walker goes on from x = 4 and hides the hook at x = 7, the first position past 6, which
    // is three frames later and well within the second allowed.
    EXPECT_EQ(run("until /Crane Panel/Hook hidden within 1\n"), 0);
    EXPECT_FALSE(hook.activeInHierarchy());
    EXPECT_EQ(run("frames 2\nuntil /Crate still within 10\n"), 0);
    EXPECT_GT(framesRun, 30) << "the crate fell for a while first";
    // The ground's top is at 0.5 and the crate's half height is 0.5, so it rests with its centre
    // at about 1.0; the bound leaves 0.2 for settling.
    EXPECT_LT(crate.transform().position().y, 1.2f);

    struct Case {
        const char* script;
        const char* message;
    };
    // The first row is a real timeout: the walker moves only towards +x and can never come near
    // -50. The other rows fail for a missing body, a missing object or arguments that do not
    // parse, a negative time limit included.
    const Case cases[] = {
        {"until /Walker near -50 0 1 within 0.5\n",
         "until: '/Walker near -50 0 1 within 0.5' not met in 0.5 s; it is at ("},
        {"until /Walker still\n", "'/Walker' has no body to be still"},
        {"until /Nowhere near 0 0 1\n", "no object at '/Nowhere'"},
        {"until /Walker near 1 2\n", "usage: until PATH near X Z R"},
        {"until /Walker sideways\n", "usage: until PATH near X Z R"},
        {"until /Walker shown within -1\n", "usage: until PATH near X Z R"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Cleared for each case, so that the last line cannot be a message left by the one before.
        out.clear();
        EXPECT_EQ(run(c.script), 2);
        ASSERT_FALSE(out.empty());
        EXPECT_NE(out.back().find(c.message), std::string::npos) << out.back();
    }
}

TEST_F(ScriptRunnerTest, BadLinesStopTheScriptWithTheirLineNumber) {
    struct Case {
        const char* label;
        const char* script;
        const char* message;
    };
    // The numeric rows sit just past a limit. 35791395 seconds times 60 is 2147483700 frames,
    // above the int maximum of 2147483647, while 35791394 would give 2147483640 and fit.
    // 2147483648 is one more than an int holds, and 1e39 exceeds the largest float, about 3.4e38.
    const Case cases[] = {
        {"unknown command", "frames 1\nfly 3\n", "test.script:2: unknown command 'fly'"},
        {"malformed count", "frames many\n", "test.script:1: usage: frames N"},
        {"unknown key", "key tap Banana\n", "test.script:1: unknown key 'Banana'"},
        {"missing object", "dump /Nowhere\n", "test.script:1: no object at '/Nowhere'"},
        {"missing handler", "call @Gauge.fly\n", "test.script:1: no handler @Gauge.fly"},
        {"seconds not a number", "seconds nan\n", "test.script:1: usage: seconds S"},
        {"seconds beyond a frame count", "frames 1\nseconds 35791395\n",
         "test.script:2: seconds 35791395 is more frames than one run can count"},
        {"store value beyond an int", "store set Coins 2147483648\n",
         "test.script:1: usage: store get KEY"},
        {"axis beyond a float", "axis Mouse X 1e39\n", "test.script:1: usage: axis NAME VALUE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        out.clear();
        framesRun = 0;
        EXPECT_EQ(run(c.script), 2);
        ASSERT_FALSE(out.empty());
        EXPECT_NE(out.back().find(c.message), std::string::npos) << out.back();
    }
    // Checked before anything runs: the frames of line 1 never happened.
    out.clear();
    framesRun = 0;
    run("frames 5\nfly 3\n");
    EXPECT_EQ(framesRun, 0);
}

} // namespace
} // namespace jobsite
