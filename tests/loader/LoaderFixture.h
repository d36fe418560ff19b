/*
 * Gives tests of the loader's arm scripts a small scene whose results can be worked out by hand.
 * SetUp clears input and sound and hooks both into the frame loop, a build call assembles an arm
 * and fills the matching pointers, and the test then presses keys or calls the script and runs
 * frames. Build order matters when several scripts share one sound, because they run in scene
 * order and the last to write the pitch in a frame wins. Fields left unassigned by a build call
 * are part of the setup too, as with a ram that has one end only.
 */
#pragma once
// The loader's working parts built in code: a front arm (arm, plate, link, two ram pairs) with
// its own sound, and a rear arm (two lifts, two slides, four joints, two ram pairs) whose sound
// a front bucket, a thumb and the front feet share. Frames run at 1/60 s with scripted keys.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/GameTypes.h"
#include "game/loader/FrontArrow.h"
#include "game/loader/FrontBucket.h"
#include "game/loader/FrontLift.h"
#include "game/loader/RearArron.h"
#include "game/loader/Ticks.h"
#include "tests/scene/SceneFixture.h"

#include <string>
#include <vector>

namespace jobsite::game::testing {

// The members are public because RearArronTest is a plain alias of this class and reads kDt at
// namespace scope, outside any derived class.
class LoaderFixture : public jobsite::testing::SceneTest {
public:
    // Tests compute the expected travel per frame from this, so it must equal the step the frame
    // loop advances by.
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        SceneTest::SetUp();
        registerGameTypes();
        // Input state is static and outlives a test, so a key left down by an earlier one would
        // otherwise still be held here.
        InputControl::resetAll();
        // With no backend nothing is sent to a device, yet sources still keep the playing state,
        // play count and pitch that the tests read.
        AudioSystem::setBackend(nullptr);
        // Both hooks take unscaled time, so input and audio advance whatever the game's time scale
        // is.
        loop.systems().pollInput = [] { InputControl::beginFrame(Time::unscaledDeltaTime()); };
        loop.systems().afterFrame = [] { AudioSystem::update(Time::unscaledDeltaTime()); };
    }
    void TearDown() override {
        InputControl::resetAll();
        SceneTest::TearDown();
    }

    // Keys take effect at the next frame's input poll.
    static void press(KeyCode k) { InputControl::keyEvent(k, true); }
    // A pressed key stays down across frames until this is called or the input is reset. The
    // release itself matters to the scripts, as it is what brings the work pitch back to 1.
    static void lift(KeyCode k) { InputControl::keyEvent(k, false); }

    // The position is set after parenting, so it is relative to the parent; without a parent the
    // object is a scene root.
    Transform& make(const std::string& name, Transform* parent = nullptr, Vec3 local = {0, 0, 0}) {
        Transform& t = scene().createObject(name, parent).transform();
        t.setLocalPosition(local);
        return t;
    }
    AudioSource& soundOn(Transform& t) {
        AudioSource* s = t.object().addComponent<AudioSource>();
        // Off, so that a source found playing was started by a script and not by its own
        // awakening.
        s->setPlayOnAwake(false);
        s->setLoop(true);
        // One second of silence, 44100 mono samples at 44100 Hz; looping keeps it from running out
        // in longer tests.
        s->setClip(AudioClip::fromSamples(std::vector<int16_t>(44100, 0), 1, 44100, "work"));
        return *s;
    }

    // Arm 0..40 at 30 °/s, plate -30..30 at 60 °/s; keys Z/X hold, U forward, J back.
    FrontArrow& buildFront(bool withSound = true) {
        Transform& root = make("Front");
        if (withSound) {
            // The source sits on the script's own object and no field links the two. Without sound
            // the pointer stays null.
            frontSound = &soundOn(root);
        }
        front = root.object().addComponent<FrontArrow>();
        front->arm = make("Arm", &root);
        front->plate = make("Plate", front->arm.get(), {0, 0, 3});
        front->Det = make("Det", front->arm.get(), {0, 0.4f, 2});
        front->Det->setLocalEulerAngles({15, 0, 0});
        // Both start inside their limits and off zero. At 0.5 degrees a frame the arm needs 60
        // frames from 10 to 40, and the plate at 1 degree a frame needs 40 from -10 to 30.
        front->armRot = {10, 0, 0};
        front->plateRot = {-10, 0, 0};
        front->armSpeed = 30;
        front->plateSpeed = 60;
        front->minArmAngle = 0;
        front->maxArmAngle = 40;
        front->minPlateAngle = -30;
        front->maxPlateAngle = 30;
        front->KeyAB1 = KeyCode::Z;
        // Both groups share U and J, so the hold key alone picks the joint, and holding Z and X
        // together moves both.
        front->KeyFOR1 = KeyCode::U;
        front->KeyBAK1 = KeyCode::J;
        front->KeyAB2 = KeyCode::X;
        front->KeyFOR2 = KeyCode::U;
        front->KeyBAK2 = KeyCode::J;
        front->Pis1T = make("LiftBase", &root, {0, -1, 1});
        front->Pis2T = make("LiftRod", front->arm.get(), {0, -0.2f, 1.5f});
        // Only the base of the tilt ram is given, which leaves that pair incomplete unless a test
        // adds the other end.
        front->Pis1H = make("TiltBase", front->arm.get(), {0, 0.3f, 1});
        return *front;
    }

    // Lifts and slides at 1 unit/s, joints at 30 °/s within -20..20; keys N/M/T/Y/P/G/9 hold.
    RearArron& buildRear(bool withSound = true) {
        Transform& root = make("Rear");
        if (withSound) {
            rearSound = &soundOn(root);
        }
        rear = root.object().addComponent<RearArron>();
        // The lifts start at their rear positions, one unit above the forward ones, so a full
        // stroke takes 60 frames.
        rear->targetA_L = make("LiftL", &root, {-1, 1, 0});
        rear->targetB_R = make("LiftR", &root, {1, 1, 0});
        rear->forwardPos_L = {-1, 0, 0};
        rear->rearPos_L = {-1, 1, 0};
        rear->forwardPos_R = {1, 0, 0};
        rear->rearPos_R = {1, 1, 0};
        rear->speed = 1;
        rear->arrow0 = make("Shift", &root);
        rear->forwardPos_Arrow = {-1, 0, 0};
        rear->rearPos_Arrow = {1, 0, 0};
        rear->speedRear_Arron = 1;
        rear->arrow5 = make("Telescope", &root);
        rear->forwardPos_Arrow5 = {0, -1, 0};
        rear->rearPos_Arrow5 = {0, 0, 0};
        rear->speedRear_Arron5 = 1;
        // Each joint is the child of the one before, starting at arrow0, so moving one carries all
        // that follow. The telescope hangs from the root and stays out of this chain.
        rear->Arrow1 = make("Swing", rear->arrow0.get());
        rear->Arrow2 = make("Boom", rear->Arrow1.get());
        rear->Arrow3 = make("Dipper", rear->Arrow2.get(), {0, 1, -2});
        rear->Arrow4 = make("Bucket", rear->Arrow3.get(), {0, -2, 0});
        // The other three joints keep their default axis, which the tests read as x.
        rear->myRotAxis_Arrow1 = RearArron::RotAxis_Arrow1::YAxis;
        for (float* s : {&rear->speedRear_Arrow1, &rear->speedRear_Arrow2, &rear->speedRear_Arrow3,
                         &rear->speedRear_Arrow4}) {
            *s = 30;
        }
        for (float* m : {&rear->minValue_Arrow1, &rear->minValue_Arrow2, &rear->minValue_Arrow3,
                         &rear->minValue_Arrow4}) {
            *m = -20;
        }
        for (float* m : {&rear->maxValue_Arrow1, &rear->maxValue_Arrow2, &rear->maxValue_Arrow3,
                         &rear->maxValue_Arrow4}) {
            *m = 20;
        }
        // One hold key for both lifts, so they move as a pair.
        rear->KeyAB_L = rear->KeyAB_R = KeyCode::N;
        rear->KeyAB_Arrow = KeyCode::M;
        rear->KeyAB_Arrow1 = KeyCode::G;
        rear->KeyAB_Arrow2 = KeyCode::T;
        rear->KeyAB_Arrow3 = KeyCode::Y;
        rear->KeyAB_Arrow4 = KeyCode::P;
        rear->KeyAB_Arrow5 = KeyCode::Alpha9;
        for (KeyCode* k : {&rear->KeyFOR_L, &rear->KeyFOR_R, &rear->KeyFOR_Arrow,
                           &rear->KeyFOR_Arrow1, &rear->KeyFOR_Arrow2, &rear->KeyFOR_Arrow3,
                           &rear->KeyFOR_Arrow4, &rear->KeyFOR_Arrow5}) {
            *k = KeyCode::U;
        }
        for (KeyCode* k : {&rear->KeyBAK_L, &rear->KeyBAK_R, &rear->KeyBAK_Arrow,
                           &rear->KeyBAK_Arrow1, &rear->KeyBAK_Arrow2, &rear->KeyBAK_Arrow3,
                           &rear->KeyBAK_Arrow4, &rear->KeyBAK_Arrow5}) {
            *k = KeyCode::J;
        }
        rear->Piston1G = make("BoomRamBase", rear->Arrow1.get(), {0, -0.3f, -0.2f});
        rear->Piston2G = make("BoomRamRod", rear->Arrow2.get(), {0, 0.5f, -1});
        // This ram gets no second end, so a test can check that an incomplete pair is left alone.
        rear->Piston1B = make("DipperRamBase", rear->Arrow2.get(), {0, 1.2f, -1.5f});
        return *rear;
    }

    float pitch(const AudioSource* s) const { return s->pitch(); }

    // Null until the matching build call; the scene's objects hold the components, so nothing is
    // freed here.
    FrontArrow* front = nullptr;
    RearArron* rear = nullptr;
    AudioSource* frontSound = nullptr;
    AudioSource* rearSound = nullptr;
};

} // namespace jobsite::game::testing
