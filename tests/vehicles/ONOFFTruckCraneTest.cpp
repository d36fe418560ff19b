// Truck-crane power: the engine state table, the start sequence, crane power, headlights,
// the blinking indicators and the camera key.
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "game/vehicles/CarControllerTruck.h"
#include "game/vehicles/Trailer.h"
#include "game/world/CameraOrbitCar.h"
#include "tests/crane/CraneFixture.h"

#include <gtest/gtest.h>

namespace jobsite::game::testing {
namespace {

// One second of silence: 44100 zero samples in one channel at 44100 Hz. The tests look at which
// clip a source holds and whether it plays, so the content doesn't matter, but a clip needs some
// length to count as playing.
std::shared_ptr<AudioClip> clip(const char* name) {
    return AudioClip::fromSamples(std::vector<int16_t>(44100, 0), 1, 44100, name);
}

// Puts a drivable truck and a drivable crane truck around the power script that CraneFixture
// supplies, then presses keys or calls StartTruck and StartCrane and reads flags, lamps, sounds
// and cameras. Many of the flags read here run backwards: startTruck_Bool, keyHeadlights_Bool and
// keyTurnIndicator_Bool are true while the thing is off. Time advances only through frames(), at
// 60 frames to the second, so a wait of 0.35 s is written as 21 frames.
class ONOFFTruckCraneTest : public CraneFixture {
protected:
    // The base fixture must come first, since keys, power, crane and panel are its objects. The
    // power script is switched on near the end, when its references are filled in, and one frame
    // then runs so that each test begins from a settled scene.
    void SetUp() override {
        CraneFixture::SetUp();
        Transform& yard = make("Yard", nullptr);
        keys->cameraCraneA_B = KeyCode::C;
        keys->headlinghts = KeyCode::L;
        keys->turning = KeyCode::I;
        power->keyControllerScript = keys;
        power->startEngine = clip("start");
        power->stopEngine = clip("stop");
        power->turnIndicatorSound = clip("tick");

        SceneObject& orbit = make("OrbitCamera", &yard).object();
        power->cameraCranTruck = orbit.addComponent<Camera>();
        // The start, stop and indicator clips are heard through this source on the orbit camera's
        // object, so the tests count its plays and check its clip.
        cue = orbit.addComponent<AudioSource>();
        auto* orbitScript = orbit.addComponent<CameraOrbitCar>();
        orbitScript->setEnabled(false); // only its flag is under test
        power->cameraOrbitCarScript = orbitScript;
        power->camCabine = make("CabCamera", &yard).object().addComponent<Camera>();
        power->camCabine->setEnabled(false);
        power->headlightsImage = make("HeadlightIcon", &yard).object().addComponent<UIImage>();
        power->turnIndicatorImage = make("TurnIcon", &yard).object().addComponent<UIImage>();

        // The truck.
        SceneObject& truck = make("Truck", &yard).object();
        auto* truckBody = truck.addComponent<RigidBody>();
        // Kinematic, so gravity and drive forces don't move the truck while its switches are
        // tested.
        truckBody->setKinematic(true);
        truckDrive = truck.addComponent<CarControllerTruck>();
        truckDrive->rg = truckBody;
        truckDrive->COM = make("COM", &truck.transform());
        truckDrive->keyControllerScript = keys;
        truckDrive->audioSourceCar = truck.addComponent<AudioSource>();
        truckDrive->SoundSus = truck;
        // Starts disabled, as with both engines off; a test that later finds the drive enabled
        // knows that StartTruck did it.
        truckDrive->setEnabled(false);
        power->carControllerTruck = truckDrive;
        power->sound_Truck =
            make("TruckEngine", &truck.transform()).object().addComponent<AudioSource>();
        power->sound_Truck->setClip(clip("engine"));
        power->sound_Truck->setLoop(true);
        power->materialTruck = std::make_shared<Material>();
        power->materialCrane = std::make_shared<Material>();
        // Two lamps in each group, so that a test can tell a whole group lighting from just its
        // first lamp.
        for (int i = 0; i < 2; ++i) {
            power->headlights_Truck.push_back(light(truck, "TruckHead"));
            power->headlights_Crane.push_back(light(truck, "CraneHead"));
            power->turnIndicatorTruck.push_back(light(truck, "TruckTurn"));
            power->turnIndicatorCrane.push_back(light(truck, "CraneTurn"));
        }
        SceneObject& com1 = make("Com1", &truck.transform()).object();
        // Off while the truck's engine is off; the engine table expects this collider to be
        // enabled exactly when the truck runs.
        com1.addComponent<BoxCollider>()->setEnabled(false);
        power->com1 = com1;
        power->trailerTruck = make("Trailer", &yard).object().addComponent<Trailer>();
        power->trailerTruck->setEnabled(false); // only its coupling flag is read here

        // The crane truck: its drive is the fixture's, now wired to run.
        craneDrive = crane->carControllerCraneScript.get();
        SceneObject& craneBodyObject = make("CraneBody", &yard).object();
        auto* craneBody = craneBodyObject.addComponent<RigidBody>();
        craneBody->setKinematic(true);
        craneDrive->rg = craneBody;
        craneDrive->COM = make("CraneCOM", &craneBodyObject.transform());
        craneDrive->keyControllerScript = keys;
        craneDrive->SoundSus = craneBodyObject;
        craneBodyObject.addComponent<AudioSource>();
        // Crane power lowers minPitch from this 1 to 0.75 and switching it off puts 1 back, so the
        // starting value has to differ from 0.75 for the change to show.
        craneDrive->minPitch = 1;
        craneDrive->maxPitch = 1.5f;
        power->carControllerCrane = craneDrive;
        power->sound_Crane = make("CraneEngine", &yard).object().addComponent<AudioSource>();
        power->sound_Crane->setClip(clip("engine"));
        power->craneControllerScript = crane;
        power->craneController = crane;
        power->InfoPanelCraneScript = panel;
        // Enabled after the wiring above, so that the script doesn't run a frame with references
        // still empty.
        power->setEnabled(true);
        // The panel starts hidden, as in the scenes.
        for (Behaviour* b : std::initializer_list<Behaviour*>{
                 panel->panelCraneIm.get(), panel->panelCraneRot.get(), panel->panelArrowPos1.get(),
                 panel->panelArrowPos2.get(), panel->textRotation.get(), panel->textPosition1.get(),
                 panel->textPosition2.get(), panel->textStartCrane.get(),
                 panel->panelCraneImage.get(), panel->panelCraneBot.get()}) {
            b->setEnabled(false);
        }
        frames(1);
    }

    // Adds a lamp that starts dark, so anyLit() is false until the power script lights something.
    Light* light(SceneObject& parent, const std::string& name) {
        auto* l = make(name, &parent.transform()).object().addComponent<Light>();
        l->setEnabled(false);
        return l;
    }
    // Holds the key for one frame and leaves it up for one. The frame after the release matters:
    // without it, two taps in a row could merge into one long press, and the second toggle would
    // be lost.
    void tapFrame(KeyCode k) {
        press(k);
        frames(1);
        lift(k);
        frames(1);
    }
    // True if at least one lamp is on, so EXPECT_FALSE(anyLit(...)) demands that the whole group
    // is dark, while EXPECT_TRUE is met by a single lamp.
    bool anyLit(const std::vector<Ref<Light>>& lights) const {
        for (const Ref<Light>& l : lights) {
            if (l->enabled()) {
                return true;
            }
        }
        return false;
    }

    enum class Engines { BothOff, Truck, Crane };
    // Reads the engine state from the start flags, where false means running. With startTruck_Bool
    // true and startCrane_Bool false, for example, the answer is Crane. Each call also checks that
    // the onBlock flag of each vehicle agrees with its start flag; these are EXPECT checks because
    // ASSERT can't be used in a function that returns a value.
    Engines engines() const {
        EXPECT_EQ(power->startTruck_Bool, power->onBlockTruck_Bool);
        EXPECT_EQ(power->startCrane_Bool, power->onBlockCrane_Bool);
        if (!power->startTruck_Bool) {
            return Engines::Truck;
        }
        return power->startCrane_Bool ? Engines::BothOff : Engines::Crane;
    }

    AudioSource* cue = nullptr;
    CarControllerTruck* truckDrive = nullptr;
    CarControllerCrane* craneDrive = nullptr;
};

// Walks the full table of three engine states and two calls. Calling Start for the running engine
// stops it, and calling it for the other vehicle changes nothing, so a running engine has to be
// stopped before the other can start.
TEST_F(ONOFFTruckCraneTest, OnlyOneEngineRunsAtATime) {
    struct Row {
        const char* label;
        Engines from;
        void (ONOFFTruckCrane::*call)();
        Engines to;
    };
    const Row rows[] = {
        {"both off, truck", Engines::BothOff, &ONOFFTruckCrane::StartTruck, Engines::Truck},
        {"both off, crane", Engines::BothOff, &ONOFFTruckCrane::StartCrane, Engines::Crane},
        {"truck runs, truck", Engines::Truck, &ONOFFTruckCrane::StartTruck, Engines::BothOff},
        {"truck runs, crane", Engines::Truck, &ONOFFTruckCrane::StartCrane, Engines::Truck},
        {"crane runs, truck", Engines::Crane, &ONOFFTruckCrane::StartTruck, Engines::Crane},
        {"crane runs, crane", Engines::Crane, &ONOFFTruckCrane::StartCrane, Engines::BothOff},
    };
    for (const Row& r : rows) {
        // Rows share one scene, so each first undoes what the last one left. Row one ends with the
        // truck running; row two therefore calls StartTruck once more to reach both off, and only
        // then makes its own StartCrane call.
        SCOPED_TRACE(r.label);
        // Bring the engines to the row's state from both off.
        if (engines() == Engines::Truck) {
            power->StartTruck();
        } else if (engines() == Engines::Crane) {
            power->StartCrane();
        }
        if (r.from == Engines::Truck) {
            power->StartTruck();
        } else if (r.from == Engines::Crane) {
            power->StartCrane();
        }
        // Checked without running a frame, since the flags change within the call itself. ASSERT,
        // because the rest of the row means nothing from a wrong starting state.
        ASSERT_EQ(engines(), r.from);
        std::invoke(r.call, *power);
        // The drives, the collider and the panel are compared after a frame has run, which lets
        // per-frame code such as the panel's catch up with the new state.
        frames(1);
        EXPECT_EQ(engines(), r.to);
        EXPECT_EQ(truckDrive->enabled(), r.to == Engines::Truck);
        EXPECT_EQ(craneDrive->enabled(), r.to == Engines::Crane);
        EXPECT_EQ(truckDrive->keyHorn_Bool, r.to == Engines::Truck);
        EXPECT_EQ(craneDrive->keyHorn_Bool, r.to == Engines::Crane);
        EXPECT_EQ(power->com1->getComponent<BoxCollider>()->enabled(), r.to == Engines::Truck);
        EXPECT_EQ(power->turnIndicatorIE_Start_Bool, r.to != Engines::BothOff);
        EXPECT_EQ(panel->panelCraneIm->enabled(), r.to == Engines::Crane) << "panel follows";
    }
}

// The running sound comes in 0.5 s after the start. The checks stand on both sides of that: 20
// frames are 0.33 s, still silent, and 15 more make 35 frames or 0.58 s, by when it plays.
TEST_F(ONOFFTruckCraneTest, StartSequencePlaysTheStartClipThenTheRunningSound) {
    power->StartTruck();
    EXPECT_EQ(cue->playCount(), 1) << "start clip at once";
    EXPECT_TRUE(power->cameraOrbitCarScript->cameraCraneTruck);
    frames(20);
    EXPECT_FALSE(power->sound_Truck->isPlaying());
    frames(15); // past 0.5 s
    EXPECT_TRUE(power->sound_Truck->isPlaying());
    EXPECT_FALSE(power->startEngineIE_Bool);

    power->StartTruck(); // stop
    EXPECT_FALSE(power->sound_Truck->isPlaying());
    EXPECT_EQ(cue->playCount(), 2) << "stop clip";
    // Stopping sets the flag back to true, the state from which the next start can run its
    // sequence again.
    EXPECT_TRUE(power->startEngineIE_Bool);

    power->StartCrane();
    EXPECT_FALSE(power->cameraOrbitCarScript->cameraCraneTruck);
    frames(35);
    EXPECT_TRUE(power->sound_Crane->isPlaying());
    EXPECT_FALSE(power->sound_Truck->isPlaying());
}

// Follows crane power through its conditions: the crane truck's engine must run, and the power key
// is obeyed only while the hook is parked. Note that blockCarController is false when driving is
// blocked and true when the truck may drive.
TEST_F(ONOFFTruckCraneTest, CranePowerBlocksDrivingAndSetsTheIdlePitch) {
    press(keys->onOffCrane);
    frames(1);
    lift(keys->onOffCrane);
    frames(1);
    EXPECT_FALSE(crane->onOffCrane_Bool) << "the key needs the crane truck running";

    power->StartCrane();
    frames(1);
    EXPECT_FALSE(crane->onOffCrane_Bool) << "a parked hook leaves the crane unpowered";
    tapFrame(keys->onOffCrane);
    EXPECT_TRUE(crane->onOffCrane_Bool);
    EXPECT_FALSE(craneDrive->blockCarController) << "driving blocked";
    EXPECT_FLOAT_EQ(craneDrive->minPitch, 0.75f);
    EXPECT_FALSE(power->keyOnCrane_Bool);
    EXPECT_EQ(panel->textStartCrane->text, "D");
    // Ten seconds, because the pitch moves toward its target gradually and must come within 0.01
    // of 0.75.
    frames(600);
    EXPECT_NEAR(workSound->pitch(), 0.75f, 0.01f) << "the drive pulls toward the idle pitch";

    // With the hook released the crane-power key is refused.
    crane->hokac();
    frames(1);
    tapFrame(keys->onOffCrane);
    EXPECT_TRUE(crane->onOffCrane_Bool);
    // Parks the hook again, after which the same key press that was just refused switches the
    // power off.
    crane->hokkapat();
    frames(1);
    tapFrame(keys->onOffCrane);
    EXPECT_FALSE(crane->onOffCrane_Bool);
    EXPECT_TRUE(craneDrive->blockCarController);
    EXPECT_FLOAT_EQ(craneDrive->minPitch, 1.0f);
    EXPECT_EQ(panel->textStartCrane->text, "P");

    // Stopping the engine drops crane power; starting it with the hook out powers the crane
    // without touching the power key's state or the drive block.
    power->vincaktif();
    // The crane truck has been running since the first StartCrane, so this call stops it. The next
    // one, after the hook flag is cleared, starts it again.
    power->StartCrane();
    EXPECT_FALSE(crane->onOffCrane_Bool);
    power->vinckapali();
    // Set directly to stand for a hook that is out. Compare the first start in this test: there
    // the hook was parked and crane power stayed off.
    crane->onHook_Bool = false;
    power->StartCrane();
    EXPECT_TRUE(crane->onOffCrane_Bool);
    // Still true, as before any press of the power key, although the crane is powered; a press
    // would have made it false, as seen earlier in the test.
    EXPECT_TRUE(power->keyOnCrane_Bool);
    EXPECT_TRUE(craneDrive->blockCarController);
}

// The key flips its flag whether or not an engine runs, but lamps and material light only for the
// running vehicle. An even number of presses with the engines off thus brings the switch back to
// off, which the truck part below relies on.
TEST_F(ONOFFTruckCraneTest, HeadlightKeyTogglesAndLightsOnlyTheRunningVehicle) {
    tapFrame(keys->headlinghts);
    EXPECT_FALSE(power->keyHeadlights_Bool) << "flipped with no engine running";
    EXPECT_FALSE(anyLit(power->headlights_Truck));
    EXPECT_FALSE(power->materialTruck->emissive());
    tapFrame(keys->headlinghts); // the next press switches off
    EXPECT_TRUE(power->keyHeadlights_Bool);
    EXPECT_EQ(power->headlightsImage->color, ONOFFTruckCrane::kIconDim);

    power->StartTruck();
    tapFrame(keys->headlinghts);
    EXPECT_TRUE(power->headlights_Truck[0]->enabled());
    EXPECT_TRUE(power->headlights_Truck[1]->enabled());
    EXPECT_TRUE(power->materialTruck->emissive());
    EXPECT_FALSE(anyLit(power->headlights_Crane));
    EXPECT_FALSE(power->materialCrane->emissive());
    EXPECT_EQ(power->headlightsImage->color, ONOFFTruckCrane::kIconLit);
    power->StartTruck();
    EXPECT_TRUE(power->headlights_Truck[0]->enabled()) << "stopping leaves the lights on";
    // Switching off works with the engine stopped, unlike switching on, so lamps left burning can
    // still be put out.
    tapFrame(keys->headlinghts);
    EXPECT_FALSE(anyLit(power->headlights_Truck));
    EXPECT_FALSE(power->materialTruck->emissive());
}

// Lamps and icon blink in opposite phases: while the lamps are lit the icon is dim, and the other
// way round. Starting the blinking needs a running engine; stopping it doesn't.
TEST_F(ONOFFTruckCraneTest, IndicatorsBlinkInPhasesOfThreeHundredFiftyMilliseconds) {
    tapFrame(keys->turning);
    EXPECT_TRUE(power->keyTurnIndicator_Bool) << "no engine: nothing";
    EXPECT_FALSE(cue->isPlaying());

    power->StartCrane();
    // 0.67 s, past the 0.5 s start sequence, so the indicator sound is checked on a source that
    // the start is done with.
    frames(40);
    tapFrame(keys->turning);
    EXPECT_FALSE(power->keyTurnIndicator_Bool);
    EXPECT_TRUE(anyLit(power->turnIndicatorCrane)) << "first phase lights the lamps";
    EXPECT_FALSE(anyLit(power->turnIndicatorTruck));
    EXPECT_EQ(power->turnIndicatorImage->color, ONOFFTruckCrane::kIconDim);
    EXPECT_EQ(cue->clip(), power->turnIndicatorSound);
    EXPECT_TRUE(cue->isPlaying());
    // The tap has already run one frame after the press frame, so 21 more land just beyond the
    // change of phase at 0.35 s instead of right on it.
    frames(21); // 0.35 s after the first phase
    EXPECT_FALSE(anyLit(power->turnIndicatorCrane));
    EXPECT_EQ(power->turnIndicatorImage->color, ONOFFTruckCrane::kIconLit);
    frames(21);
    EXPECT_TRUE(anyLit(power->turnIndicatorCrane));

    // The engine stops: the icon keeps blinking, no lamp lights again.
    power->StartCrane();
    // Each pass moves on by one phase, so the icon must differ from its colour before the wait.
    // The lamps were lit when the engine stopped, so phase 0 is left out of their check. With the
    // engine running they would light again in phases 1 and 3, which makes those the telling ones.
    for (int phase = 0; phase < 4; ++phase) {
        const Color before = power->turnIndicatorImage->color;
        frames(21);
        EXPECT_NE(power->turnIndicatorImage->color, before) << "phase " << phase;
        if (phase > 0) {
            EXPECT_FALSE(anyLit(power->turnIndicatorCrane));
        }
    }
    tapFrame(keys->turning);
    EXPECT_TRUE(power->keyTurnIndicator_Bool);
    EXPECT_EQ(power->turnIndicatorImage->color, ONOFFTruckCrane::kIconDim);
    EXPECT_FALSE(cue->isPlaying());
    EXPECT_FALSE(anyLit(power->turnIndicatorCrane));
    // One second is more than two phases of 21 frames, enough for a blink that was still running
    // to have changed the icon in between.
    frames(60);
    EXPECT_EQ(power->turnIndicatorImage->color, ONOFFTruckCrane::kIconDim) << "stopped";
}

// The key swaps the orbit camera for the cab camera and back. Each row taps twice, so it also
// returns the cameras to where the next row expects them. onCameraCabine_Bool is false while the
// cab view is on.
TEST_F(ONOFFTruckCraneTest, CameraKeySwitchesToTheCabWhicheverEngineRuns) {
    enum class Engine { None, Truck, Crane };
    struct Row {
        const char* label;
        Engine engine;
    };
    const Row rows[] = {{"engines off", Engine::None},
                        {"truck running", Engine::Truck},
                        {"crane truck running", Engine::Crane}};
    // Serves for both starting and stopping, because a second call to the same Start method
    // switches that engine off. With None it does nothing.
    auto startStop = [&](Engine e) {
        if (e == Engine::Truck) {
            power->StartTruck();
        } else if (e == Engine::Crane) {
            power->StartCrane();
        }
    };
    for (const Row& r : rows) {
        startStop(r.engine);
        tapFrame(keys->cameraCraneA_B);
        EXPECT_FALSE(power->cameraCranTruck->enabled()) << r.label;
        EXPECT_TRUE(power->camCabine->enabled()) << r.label;
        EXPECT_FALSE(power->onCameraCabine_Bool) << r.label;
        tapFrame(keys->cameraCraneA_B);
        EXPECT_TRUE(power->cameraCranTruck->enabled()) << r.label;
        EXPECT_FALSE(power->camCabine->enabled()) << r.label;
        startStop(r.engine); // off again, so the next row's engine may start
    }
}

} // namespace
} // namespace jobsite::game::testing
