#pragma once
// Crane cargo on real physics without a crane: a kinematic hook block (tagged "Hook", with its
// "CargoAttach" sling point) that tests move by hand, two crates on the ground with hook volumes
// on top, a level manager and a control bridge with three cargo slots. Frames of 1/50 s, one
// physics step each.
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/GameTypes.h"
#include "game/crane/InputManager.h"
#include "game/crane/Props.h"
#include "game/shell/LevelManager.h"
#include "tests/scene/SceneFixture.h"

#include <string>

namespace jobsite::game::testing {

class CargoFixture : public jobsite::testing::SceneTest {
public:
    static constexpr float kDt = 0.02f;
    static constexpr float kCrateSide = 1.2f;

    void SetUp() override {
        SceneTest::SetUp();
        registerEngineTypes();
        registerPhysicsTypes();
        registerGameTypes();
        Time::setFixedDeltaTime(kDt);
        loop.systems().simulate = physicsStep;
        build();
    }
    void step(int n) { loop.frames(n, kDt); }

    SceneObject& make(const std::string& name, Transform* parent, Vec3 at = {0, 0, 0}) {
        SceneObject& o = scene().createObject(name, parent);
        o.transform().setLocalPosition(at);
        return o;
    }

    // A crate standing on the ground at (x, z); its hook volume reaches `reach` above its top.
    Props& crate(const std::string& name, float x, float z, int itemID, float reach = 1.0f) {
        SceneObject& c = make(name, nullptr, {x, kCrateSide / 2, z});
        c.setTag("Cargo");
        c.addComponent<RigidBody>()->setMass(400);
        c.addComponent<BoxCollider>()->setSize(Vec3(kCrateSide));
        SceneObject& volume =
            make("HookVolume", &c.transform(), {0, kCrateSide / 2 + reach / 2, 0});
        auto* box = volume.addComponent<BoxCollider>();
        box->setSize({kCrateSide, reach, kCrateSide});
        box->setTrigger(true);
        auto* props = c.addComponent<Props>();
        props->itemID = itemID;
        const float h = kCrateSide / 2 - 0.05f;
        Ref<Transform>* points[4] = {&props->pointCargo1, &props->pointCargo2, &props->pointCargo3,
                                     &props->pointCargo4};
        const Vec3 corners[4] = {{-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}};
        for (int i = 0; i < 4; ++i) {
            *points[i] =
                make("Sling" + std::to_string(i + 1), &c.transform(), corners[i]).transform();
        }
        return *props;
    }

    // Moves the kinematic hook a straight line to `to` over n frames.
    void moveHook(Vec3 to, int n = 10) {
        const Vec3 from = hook->transform().position();
        for (int i = 1; i <= n; ++i) {
            hook->transform().setPosition(from + (to - from) * (float(i) / float(n)));
            step(1);
        }
    }
    // Just above a crate's top, inside its hook volume.
    static Vec3 over(const Props& p) { return p.transform().position() + Vec3(0, 1.1f, 0); }
    static Vec3 away() { return {0, 6, -8}; }
    float y(const Props& p) const { return p.transform().position().y; }

    SceneObject* hook = nullptr;
    SceneObject* attach = nullptr;
    SceneObject* connect = nullptr;
    LevelManager* level = nullptr;
    InputManager* bridge = nullptr;
    Props* a = nullptr;
    Props* b = nullptr;

private:
    void build() {
        SceneObject& ground = make("Ground", nullptr, {0, -0.5f, 0});
        ground.addComponent<BoxCollider>()->setSize({60, 1, 60});

        hook = &make("Hook", nullptr, away());
        hook->setTag("Hook");
        auto* body = hook->addComponent<RigidBody>();
        body->setKinematic(true);
        body->setMass(250);
        hook->addComponent<BoxCollider>()->setSize({0.5f, 0.7f, 0.35f});
        attach = &make("CargoAttach", &hook->transform(), {0, -0.5f, 0});
        attach->setTag("CargoAttach");

        SceneObject& ui = make("Controls", nullptr);
        connect = &make("ConnectButton", &ui.transform());
        connect->setActive(false);
        bridge = ui.addComponent<InputManager>();
        bridge->craneConnetBtn = connect;
        bridge->propsScript.resize(3);

        level = make("Level", nullptr).addComponent<LevelManager>();
        level->levelManagement.controlButtonsUI = ui;

        a = &crate("CrateA", 0, 0, 0);
        b = &crate("CrateB", 4, 0, 1, 4.0f);
        bridge->propsScript[0] = a;
        bridge->propsScript[1] = b;
        step(30); // past the cargo's 0.5 s look-up of the hook
    }
};

} // namespace jobsite::game::testing
