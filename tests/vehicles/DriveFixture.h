#pragma once
// A small vehicle built in code for the drive controllers: a 1.2 t body on four wheel colliders
// with models, a centre of mass, an engine sound, a sound object for horn and lift, a key
// table and a speedometer needle. Frames are one physics step long (0.02 s); the physics
// simulation runs only where a test asks for it, so wheel state is the controller's alone.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequence/Sequence.h"
#include "game/GameTypes.h"
#include "game/crane/KeyController.h"
#include "game/vehicles/UISpeedTractor.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace jobsite::game::testing {

class DriveTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f; // seconds, one physics step a frame

    void SetUp() override {
        registerPhysicsTypes();
        registerGameTypes();
        SceneManager::reset();
        TimeControl::reset();
        InputControl::resetAll();
        AudioSystem::setBackend(nullptr);
        Time::setFixedDeltaTime(kStep);
        loop.systems().pollInput = [] { InputControl::beginFrame(Time::unscaledDeltaTime()); };
        loop.systems().afterFrame = [] { AudioSystem::update(Time::unscaledDeltaTime()); };

        keys = scene().createObject("Keys").addComponent<KeyController>();
        keys->handBrake = KeyCode::Space;
        keys->beepSound = KeyCode::H;
        keys->uPTruckLift = KeyCode::PageUp;
        keys->downTruckLift = KeyCode::PageDown;
        needle = scene().createObject("Needle").addComponent<UISpeedTractor>();

        car = &scene().createObject("Car");
        car->transform().setPosition({0, 0.6f, 0});
        body = car->addComponent<RigidBody>();
        body->setMass(1200);
        car->addComponent<BoxCollider>()->setSize({1.6f, 0.5f, 3.6f});
        car->addComponent<BoxCollider>()->setCenter({0, 0.5f, 0});
        com = &scene().createObject("COM", &car->transform()).transform();
        com->setLocalPosition({0, -0.2f, 0.1f});
        engine = car->addComponent<AudioSource>();
        engine->setPlayOnAwake(false);
        SceneObject& sounds = scene().createObject("Sounds", &car->transform());
        sounds.addComponent<AudioSource>()->setPlayOnAwake(false);
        soundSus = &sounds;
        for (float z : {1.3f, -1.3f}) {
            for (float x : {-0.8f, 0.8f}) {
                SceneObject& w = scene().createObject("Wheel", &car->transform());
                w.transform().setLocalPosition({x, 0, z});
                auto* col = w.addComponent<WheelCollider>();
                col->setRadius(0.35f);
                col->setSuspensionDistance(0.2f);
                Transform& model = scene().createObject("Model", &car->transform()).transform();
                model.setLocalPosition({x, -0.2f, z});
                (z > 0 ? front : rear).push_back(col);
                (z > 0 ? frontModels : rearModels).push_back(&model);
            }
        }
    }
    void TearDown() override {
        InputControl::resetAll();
        SceneManager::reset();
        sequences().stopAll();
        TimeControl::reset();
        UISpeedTractor::thisSpeed = nullptr;
    }

    // Wires the shared drive fields of any controller of the family to this vehicle.
    template <class C> C& wire(C& c) {
        c.rg = body;
        for (std::size_t i = 0; i < front.size(); ++i) {
            c.WColForward.emplace_back(front[i]);
            c.wheelsF.emplace_back(frontModels[i]);
        }
        for (std::size_t i = 0; i < rear.size(); ++i) {
            c.WColBack.emplace_back(rear[i]);
            c.wheelsB.emplace_back(rearModels[i]);
        }
        c.COM = com;
        c.audioSourceCar = engine;
        c.minPitch = 0.5f;
        c.maxPitch = 2;
        return c;
    }
    template <class C> C& keyed(C& c) {
        wire(c);
        c.keyControllerScript = keys;
        c.SoundSus = soundSus;
        c.horn = clip("horn");
        return c;
    }

    static std::shared_ptr<AudioClip> clip(const char* name) {
        return AudioClip::fromSamples(std::vector<int16_t>(4410, 0), 1, 44100, name);
    }

    void ground() {
        SceneObject& g = scene().createObject("Ground");
        g.transform().setPosition({0, -0.5f, 0});
        // Not too large: ray casts on a box lose precision with its size.
        g.addComponent<BoxCollider>()->setSize({60, 1, 60});
        loop.systems().simulate = physicsStep;
    }
    void frames(int n) { loop.frames(n, kStep); }
    void key(KeyCode k, bool down, int n = 1) {
        InputControl::keyEvent(k, down);
        frames(n);
    }
    void throttle(float v) { InputControl::setAxisOverride("Vertical", v); }
    void steer(float v) { InputControl::setAxisOverride("Horizontal", v); }
    Scene& scene() { return SceneManager::active(); }

    FrameLoop loop;
    KeyController* keys = nullptr;
    UISpeedTractor* needle = nullptr;
    SceneObject* car = nullptr;
    RigidBody* body = nullptr;
    Transform* com = nullptr;
    AudioSource* engine = nullptr;
    SceneObject* soundSus = nullptr;
    std::vector<WheelCollider*> front, rear;
    std::vector<Transform*> frontModels, rearModels;
};

} // namespace jobsite::game::testing
