/*
 * Exercises the elevator component by building its platform, doors, controls and sound in an empty
 * scene, pressing the call button and running frames. The results are read back from the
 * platform's height, the shown state of the parts, the ride flags in Settings, the log and the
 * sound. A test calls elevator() first, adjusts the parts, then brings them to life with wake(),
 * which also runs the first frame. The fixture holds plain pointers into the scene, so a test that
 * resets the scene has to clear the list of parts and build again.
 */
#include "game/world/AsansorSistemi.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/Settings.h"
#include "game/GameTypes.h"
#include "tests/scene/SceneFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace jobsite::game {
namespace {

class ElevatorTest : public jobsite::testing::SceneTest {
protected:
    static constexpr float kBottom = 0;
    static constexpr float kTop = 1; // 56 frames of 0.018

    void SetUp() override {
        SceneTest::SetUp();
        registerPhysicsTypes();
        registerGameTypes();
        // No audio device is attached, so the sound tests rely on the source's own play count and
        // playing state.
        AudioSystem::setBackend(nullptr);
        // The ride flags live in Settings, so both ends of a test switch to the in-memory store to
        // keep one ride from leaking into the next.
        Settings::useInMemory();
    }
    void TearDown() override {
        Settings::useInMemory();
        SceneTest::TearDown();
    }

    // Built silent, so the test can leave parts out; woken by wake().
    AsansorSistemi& elevator(float startHeight, bool doors = true) {
        // Each part is created unborn and noted in roots, so its fields can be wired before wake()
        // starts its components.
        auto part = [&](const char* name) -> SceneObject& {
            SceneObject& o = scene().createUnborn(name);
            roots.push_back(&o);
            return o;
        };
        SceneObject& platform = part("Platform");
        platform.transform().setPosition({0, startHeight, 0});
        lift = platform.addComponent<AsansorSistemi>();
        sound = platform.addComponent<AudioSource>();
        // A tenth of a second of silence: 4410 samples at 44100 a second. A 56-frame ride lasts
        // about 0.93 s at 60 frames a second, so the sound is still playing on the way up only
        // because it loops.
        sound->setClip(AudioClip::fromSamples(std::vector<int16_t>(4410, 0), 1, 44100, "hum"));
        sound->setLoop(true);
        sound->setPlayOnAwake(false);
        lift->AsansorSesi = sound;
        // With doors left out, the component's door fields stay unset and so do inner and outer
        // here; doorsShown() must not be called then.
        if (doors) {
            inner = &part("Inner");
            outer = &part("Outer");
            lift->AsansorIcKapi = inner;
            lift->AsansorDisKapi = outer;
        }
        idle = &part("Idle");
        // The idle control and the panel start hidden, so finding them shown after wake() proves
        // that the elevator switched them on.
        idle->setActive(false);
        ready = &part("Ready");
        ready->setActive(false);
        panel = &part("Panel");
        panel->setActive(false);
        lift->AsansorPasif = idle;
        lift->AsansorAktif = ready;
        lift->downPanel = panel;
        lift->AsansorCikmaYuksekligi = kTop;
        lift->AsansorInmeYuksekligi = kBottom;
        return *lift;
    }
    // Call this once the wiring is finished; the single frame lets the first-frame setup run
    // before a test looks at anything.
    void wake() {
        for (SceneObject* o : roots) {
            scene().bringToLife(*o);
        }
        frames(1);
    }
    // A machine tagged for the elevator reaching the platform's trigger.
    void machineArrives(const char* tag = "Asansor") {
        SceneObject& machine = scene().createObject("Machine");
        machine.setTag(tag);
        // The trigger handler is called directly, so these tests need no physics step to bring the
        // machine into contact.
        lift->onTriggerEnter(*machine.addComponent<BoxCollider>());
    }
    float height() const { return lift->transform().position().y; }
    bool doorsShown() const { return inner->activeSelf() && outer->activeSelf(); }

    AsansorSistemi* lift = nullptr;
    AudioSource* sound = nullptr;
    SceneObject* inner = nullptr;
    SceneObject* outer = nullptr;
    SceneObject* idle = nullptr;
    SceneObject* ready = nullptr;
    SceneObject* panel = nullptr;
    std::vector<SceneObject*> roots;
};

// Flags left over from an unfinished ride are planted before each start. They must be gone after
// one frame and the platform must not have moved. The last row starts 0.001 above the bottom and
// still counts as between the stops, so both doors stay shown.
TEST_F(ElevatorTest, BeforeTheFirstFrameClearsTheRideAndOpensTheDoorOfItsStop) {
    const struct {
        const char* label;
        float start;
        bool innerShown, outerShown;
    } rows[] = {{"at the top", kTop, false, true},
                {"at the bottom", kBottom, true, false},
                {"between", 0.5f, true, true},
                {"just off the bottom", kBottom + 0.001f, true, true}};
    for (const auto& row : rows) {
        // Resetting destroys the previous row's objects, so roots is emptied as well; otherwise
        // wake() would follow dangling pointers.
        SceneManager::reset();
        roots.clear();
        Settings::setInt(AsansorSistemi::kGoingDown, 1);
        Settings::setInt(AsansorSistemi::kGoingUp, 1);
        elevator(row.start);
        wake();
        EXPECT_FALSE(Settings::hasKey(AsansorSistemi::kGoingDown)) << row.label;
        EXPECT_FALSE(Settings::hasKey(AsansorSistemi::kGoingUp)) << row.label;
        EXPECT_TRUE(panel->activeSelf()) << row.label;
        EXPECT_TRUE(idle->activeSelf()) << row.label;
        EXPECT_EQ(inner->activeSelf(), row.innerShown) << row.label;
        EXPECT_EQ(outer->activeSelf(), row.outerShown) << row.label;
        EXPECT_FLOAT_EQ(height(), row.start) << row.label << ": no ride";
    }
}

// The arrival is logged in both states, but the call control lights only when no ride is on.
// Another tag does neither.
TEST_F(ElevatorTest, ATaggedMachineLightsTheCallControlUnlessARideIsOn) {
    elevator(kBottom);
    wake();
    LogCapture log;
    machineArrives("Player");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(ready->activeSelf());
    machineArrives();
    EXPECT_EQ(log.count("here"), 1);
    EXPECT_TRUE(ready->activeSelf());
    EXPECT_FALSE(idle->activeSelf());

    lift->AsansorAktifButon();
    // Five steps of 0.018 put the platform at 0.09 of 1, well inside the ride.
    frames(5);
    machineArrives();
    EXPECT_EQ(log.count("here"), 2);
    EXPECT_FALSE(ready->activeSelf()) << "riding: the control stays idle";
    EXPECT_TRUE(idle->activeSelf());
}

// Follows one full round trip. The flag for the direction is 1 while the ride lasts and drops to 0
// on arrival, which is how the test finds the last frame.
TEST_F(ElevatorTest, RidesUpFromTheBottomAndDownFromTheTop) {
    elevator(kBottom);
    wake();
    LogCapture log;
    lift->AsansorAktifButon();
    EXPECT_EQ(Settings::getInt(AsansorSistemi::kGoingUp, 0), 1);
    EXPECT_EQ(log.count("Asansor çalışmaya başladı"), 1);
    EXPECT_EQ(sound->playCount(), 1);
    EXPECT_TRUE(doorsShown());
    frames(1);
    EXPECT_TRUE(sound->isPlaying()) << "the ride hums on its way";
    // Counting starts at 1 because one frame of the ride has already run above; the limit of 1000
    // ends the loop if the ride never arrives.
    int frame = 1;
    while (Settings::getInt(AsansorSistemi::kGoingUp, 0) == 1 && frame < 1000) {
        frames(1);
        ++frame;
        // The flag is read again after the frame because the arrival frame itself hides the inner
        // door, so both doors are expected only while the ride is still on.
        if (Settings::getInt(AsansorSistemi::kGoingUp, 0) == 1) {
            ASSERT_TRUE(doorsShown()) << "frame " << frame;
        }
    }
    // ceil(1 / 0.018) frames, overshooting the stop by less than one step.
    EXPECT_EQ(frame, 56);
    EXPECT_EQ(log.count("Asansör çıkıyor"), 56);
    EXPECT_EQ(log.count("Asansör çıktı"), 1);
    EXPECT_GE(height(), kTop);
    EXPECT_LT(height(), kTop + AsansorSistemi::kStep);
    EXPECT_FALSE(inner->activeSelf()) << "the top opens the inner door";
    EXPECT_TRUE(outer->activeSelf());
    EXPECT_FALSE(sound->isPlaying()) << "the looping ride sound stops on arrival";

    log.clear();
    lift->AsansorAktifButon();
    EXPECT_EQ(Settings::getInt(AsansorSistemi::kGoingDown, 0), 1);
    // More frames than the ride needs, so the count of 56 also shows that the platform stops by
    // itself. From 1.008, 56 steps of 0.018 lead back to about 0.
    frames(100);
    EXPECT_EQ(log.count("Asansör iniyor"), 56);
    EXPECT_EQ(log.count("Asansör indi"), 1);
    EXPECT_EQ(Settings::getInt(AsansorSistemi::kGoingDown, 0), 0);
    EXPECT_LE(height(), kBottom);
    EXPECT_TRUE(inner->activeSelf());
    EXPECT_FALSE(outer->activeSelf()) << "the bottom opens the outer door";
    EXPECT_EQ(sound->playCount(), 2);
    EXPECT_FALSE(sound->isPlaying());
}

// The controls are set the wrong way round first, so that the reset is visible. With no stop to
// leave from, the call starts no ride, sound or log line.
TEST_F(ElevatorTest, BetweenTheStopsTheCallOnlyResetsTheControl) {
    elevator(0.5f);
    wake();
    ready->setActive(true);
    idle->setActive(false);
    LogCapture log;
    lift->AsansorAktifButon();
    frames(10);
    EXPECT_TRUE(idle->activeSelf());
    EXPECT_FALSE(ready->activeSelf());
    EXPECT_FLOAT_EQ(height(), 0.5f);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(sound->playCount(), 0);
}

TEST_F(ElevatorTest, TheStepIsPerFrameWhateverTheFrameTime) {
    // At 30 frames a second the ride takes twice as long as at 60: the same frames.
    for (double dt : {1.0 / 60, 1.0 / 30}) {
        SceneManager::reset();
        roots.clear();
        elevator(kBottom);
        wake();
        lift->AsansorAktifButon();
        // Ten frames cover 0.17 s at one rate and 0.33 s at the other, yet both must climb 0.18.
        loop.frames(10, dt);
        EXPECT_NEAR(height(), 10 * AsansorSistemi::kStep, 1e-5f) << dt;
    }
}

TEST_F(ElevatorTest, WithoutDoorsItSaysSoAndStillArrives) {
    // Capturing starts before the elevator is built because the complaint about missing doors is
    // logged while it wakes.
    LogCapture log;
    elevator(kBottom, false);
    wake();
    EXPECT_TRUE(log.contains("/Platform: elevator without doors"));
    lift->AsansorAktifButon();
    frames(60);
    EXPECT_EQ(log.count("Asansör çıktı"), 1);
    EXPECT_EQ(Settings::getInt(AsansorSistemi::kGoingUp, 0), 0);
    EXPECT_GE(height(), kTop);
}

TEST_F(ElevatorTest, AMachineOnThePlatformRidesWithIt) {
    // The platform carries its floor as a kinematic body; a loose box stands in for a machine.
    FrameSystems withPhysics;
    // This loop has its own systems with the physics step plugged in, so the load is really
    // carried by contact.
    withPhysics.simulate = physicsStep;
    FrameLoop physicsLoop{withPhysics};
    elevator(kBottom);
    SceneObject& platform = lift->object();
    platform.addComponent<RigidBody>()->setKinematic(true);
    platform.addComponent<BoxCollider>()->setSize({4, 0.2f, 4});
    SceneObject& load = scene().createUnborn("Load");
    roots.push_back(&load);
    // The platform is 0.2 thick and the box 1 high, so 0.1 + 0.5 = 0.6 sets the box exactly on the
    // floor.
    load.transform().setPosition({0, 0.6f, 0});
    load.addComponent<RigidBody>()->setMass(500);
    load.addComponent<BoxCollider>()->setSize({1, 1, 1});
    for (SceneObject* o : roots) {
        scene().bringToLife(*o);
    }
    // Half a second to settle before the call. The 80 frames after it cover the 56 of the ride and
    // leave 24 for the box to come to rest; the tolerance of 0.05 takes in the platform's 0.008
    // overshoot.
    physicsLoop.frames(30, 1.0 / 60);
    lift->AsansorAktifButon();
    physicsLoop.frames(80, 1.0 / 60);
    EXPECT_NEAR(load.transform().position().y, kTop + 0.6f, 0.05f);
}

} // namespace
} // namespace jobsite::game
