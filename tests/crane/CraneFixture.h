/*
 * Builds a whole crane for each test and drives it through the same loop that runs its behaviours.
 * A test calls the crane's handlers or sends key events, runs some frames and reads the result
 * from the crane, the panel, the work sound or the cables. Key events land in static input state
 * and are picked up by the poll installed in SetUp, so an event needs a frame before it has any
 * effect. That state is cleared before and after each test.
 */
#pragma once
// A crane truck's crane built in code: key table, power behaviour (disabled: only the hook
// report lands in it), a disabled crane-truck drive whose engine sound is the work sound, the
// panel, the superstructure and boom, four outrigger corners, the hook block and five cables.
// Frames run at 1/60 s with scripted keys; the physics step runs only when a test asks.
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/GameTypes.h"
#include "game/crane/CraneController.h"
#include "game/crane/HookCrane.h"
#include "game/crane/InfoPanelCrane.h"
#include "game/crane/KeyController.h"
#include "game/vehicles/CarControllerCrane.h"
#include "game/vehicles/ONOFFTruckCrane.h"
#include "tests/scene/SceneFixture.h"

#include <array>
#include <string>

namespace jobsite::game::testing {

class CraneFixture : public jobsite::testing::SceneTest {
public:
    // Turns speeds into steps: 30 degrees a second of slewing is 0.5 degrees a frame.
    static constexpr float kDt = 1.0f / 60.0f;

    // The base scene is set up first because build() creates objects in it, and the types are
    // registered before build() adds components of them.
    void SetUp() override {
        SceneTest::SetUp();
        registerEngineTypes();
        registerPhysicsTypes();
        registerGameTypes();
        // Input is static, so a key left down by an earlier test would otherwise still be held
        // here.
        InputControl::resetAll();
        AudioSystem::setBackend(nullptr);
        // Input is polled with unscaled time, so a changed time scale does not alter it.
        loop.systems().pollInput = [] { InputControl::beginFrame(Time::unscaledDeltaTime()); };
        build();
    }
    void TearDown() override {
        InputControl::resetAll();
        SceneTest::TearDown();
    }

    // Keys take effect at the next frame's input poll.
    static void press(KeyCode k) { InputControl::keyEvent(k, true); }
    static void lift(KeyCode k) { InputControl::keyEvent(k, false); }
    // Holds the keys together for n frames, then lets go and runs one frame.
    void holdFor(std::initializer_list<KeyCode> ks, int n) {
        for (KeyCode k : ks) {
            press(k);
        }
        frames(n);
        for (KeyCode k : ks) {
            lift(k);
        }
        frames(1);
    }
    void withPhysics() { loop.systems().simulate = physicsStep; }

    // Power on and release the hook with the hook key, as a player sets the crane to work.
    void powerAndReleaseByKey() {
        crane->onOffCrane_Bool = true;
        press(keys->onOffHook);
        frames(1);
        lift(keys->onOffHook);
        frames(1);
    }

    // The position is relative to the parent, or to the world without one. The scene owns the
    // object, so the reference must not outlive it.
    Transform& make(const std::string& name, Transform* parent, Vec3 local = {0, 0, 0}) {
        Transform& t = scene().createObject(name, parent).transform();
        t.setLocalPosition(local);
        return t;
    }

    // Degrees as the controller holds them, from 0 when lowered to -60 when raised. Euler angles
    // read back from the transform would wrap, with -3 showing as 357.
    float boomX() const { return crane->myRotationArrow0Value().x; }
    float pitch() const { return workSound->pitch(); }
    RigidBody& hookBody() const { return *hookObject->getComponent<RigidBody>(); }

    // Plain pointers into the scene, null until build() fills them during SetUp.
    KeyController* keys = nullptr;
    CraneController* crane = nullptr;
    InfoPanelCrane* panel = nullptr;
    ONOFFTruckCrane* power = nullptr;
    AudioSource* workSound = nullptr;
    SceneObject* hookObject = nullptr;
    // In the order cableArrow1, then cableHook1 to cableHook4, so index 2 is cableHook2.
    std::array<LineRenderer*, 5> lines{};

private:
    // The up and down arrows serve the telescope, the rope, the racks and the beams alike. The
    // modifier held with them picks the mechanism, so a test must press both keys of a
    // combination.
    void bindKeys() {
        keys->rotationCraneLeft = KeyCode::E;
        keys->rotationCraneRight = KeyCode::Q;
        keys->arrowUp = KeyCode::F;
        keys->arrowDown = KeyCode::R;
        keys->arrowForward_A = KeyCode::DownArrow;
        keys->arrowBack_B = KeyCode::UpArrow;
        keys->arrow_AB = KeyCode::LeftShift;
        keys->hookUp_A = KeyCode::DownArrow;
        keys->hookDown_B = KeyCode::UpArrow;
        keys->hook_AB = KeyCode::LeftControl;
        keys->onOffHook = KeyCode::O;
        keys->onOffCrane = KeyCode::K;
        // These tables list the corners as front left, front right, back left, back right, so one
        // index addresses the same corner in each of them.
        const std::array<KeyCode*, 4> rackAb{&keys->supportsFL_AB, &keys->supportsFR_AB,
                                             &keys->supportsBL_AB, &keys->supportsBR_AB};
        const std::array<KeyCode*, 4> rackA{&keys->supportsFL_A, &keys->supportsFR_A,
                                            &keys->supportsBL_A, &keys->supportsBR_A};
        const std::array<KeyCode*, 4> rackB{&keys->supportsFL_B, &keys->supportsFR_B,
                                            &keys->supportsBL_B, &keys->supportsBR_B};
        const std::array<KeyCode*, 4> beamAb{&keys->supportsLiftFL_AB, &keys->supportsLiftFR_AB,
                                             &keys->supportsLiftBL_AB, &keys->supportsLiftBR_AB};
        const std::array<KeyCode*, 4> beamA{&keys->supportsLiftFL_A, &keys->supportsLiftFR_A,
                                            &keys->supportsLiftBL_A, &keys->supportsLiftBR_A};
        const std::array<KeyCode*, 4> beamB{&keys->supportsLiftFL_B, &keys->supportsLiftFR_B,
                                            &keys->supportsLiftBL_B, &keys->supportsLiftBR_B};
        // Racks take the digits 1 to 4 and beams 5 to 8 as modifiers, which relies on the digit
        // key codes being consecutive. For i = 2, back left, they are 3 and 7. Down is the A key
        // for racks but the B key for beams.
        for (int i = 0; i < 4; ++i) {
            const auto u = static_cast<std::size_t>(i);
            *rackAb[u] = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + i);
            *rackA[u] = KeyCode::DownArrow;
            *rackB[u] = KeyCode::UpArrow;
            *beamAb[u] = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha5) + i);
            *beamA[u] = KeyCode::UpArrow;
            *beamB[u] = KeyCode::DownArrow;
        }
    }

    // Readouts start at "0", the value they must show before the hook can be parked.
    UIText* text(Transform& parent, const std::string& name) {
        auto* t = make(name, &parent).object().addComponent<UIText>();
        t->text = "0";
        return t;
    }

    // Keys, power, sound and panel are made before the crane, which is then given references to
    // them. The boom comes before the hook and the cables, because they attach to its tip.
    void build() {
        Transform& root = make("CraneTruck", nullptr);
        keys = make("Keys", &root).object().addComponent<KeyController>();
        bindKeys();

        power = make("Power", &root).object().addComponent<ONOFFTruckCrane>();
        power->setEnabled(false);

        SceneObject& drive = make("Drive", &root).object();
        workSound = drive.addComponent<AudioSource>();
        workSound->setPitch(1.0f);
        auto* carCrane = drive.addComponent<CarControllerCrane>();
        carCrane->audioSourceCar = workSound;
        carCrane->setEnabled(false); // nothing pulls the pitch back but the test

        Transform& panelT = make("Panel", &root);
        panel = panelT.object().addComponent<InfoPanelCrane>();
        // Binds pointers to the panel's image references, so that the assignment in the loop fills
        // the panel's own fields.
        for (auto [ref, name] :
             {std::pair{&panel->panelCraneIm, "Back"}, std::pair{&panel->panelCraneRot, "Dial"},
              std::pair{&panel->panelArrowPos1, "TeleMarker"},
              std::pair{&panel->panelArrowPos2, "LuffMarker"},
              std::pair{&panel->panelCraneImage, "Icon"},
              std::pair{&panel->panelCraneBot, "IconBase"}}) {
            *ref = make(name, &panelT).object().addComponent<UIImage>();
        }
        panel->textRotation = text(panelT, "SlewText");
        panel->textPosition1 = text(panelT, "TeleText");
        panel->textPosition2 = text(panelT, "LuffText");
        panel->textStartCrane = text(panelT, "Letter");
        // Equal to the crane's slewing speed, so the counter moves by as many degrees as the
        // superstructure does.
        panel->speesRotation = 30;
        panel->speesArrowPos1 = 3;
        panel->speesArrowPos2 = 2;
        panel->arrowPos1 = InfoPanelCrane::kArrowPos1Min;
        panel->arrowPos2 = InfoPanelCrane::kArrowPos2Min;

        SceneObject& craneObject = make("Crane", &root).object();
        crane = craneObject.addComponent<CraneController>();
        crane->keyControllerScript = keys;
        crane->oNOFFTruckCraneScripr = power;
        crane->InfoPanelCraneScript = panel;
        crane->carControllerCraneScript = carCrane;

        Transform& upper = make("Upper", &root, {0, 2, 0});
        crane->rotationCrane = upper;
        crane->speedRotationCrane = 30;
        Transform& boom = make("Boom", &upper, {0, 1, 0});
        crane->arrow0 = boom;
        // Raising goes toward the negative end. The new boom stands at 0 and so starts on its
        // lowering limit, 600 frames of raising away from the other one.
        crane->minValueArrow0 = -60;
        crane->maxValueArrow0 = 0;
        crane->speedArrow0 = 6;
        crane->speedArrowFor = 1;
        const std::array<Vec3*, 4> shortened{&crane->forArrow_0, &crane->forArrow_1,
                                             &crane->forArrow_2, &crane->forArrow_3};
        const std::array<Vec3*, 4> extended{&crane->backArrow_0, &crane->backArrow_1,
                                            &crane->backArrow_2, &crane->backArrow_3};
        Transform* parent = &boom;
        // Each section is a child of the one before, so their movements add up at the tip: fully
        // extended it has moved 2 + 4 + 6 + 8 = 20 units. They start on their shortened positions.
        for (int i = 0; i < 4; ++i) {
            const auto u = static_cast<std::size_t>(i);
            *shortened[u] = {0, 0, 1};
            *extended[u] = {0, 0, 1.0f + 2.0f * static_cast<float>(i + 1)}; // travel 2, 4, 6, 8
            Transform& section = make("Section" + std::to_string(i), parent, *shortened[u]);
            crane->arrowFor.push_back(section);
            parent = &section;
        }
        crane->pisA = make("PisA", &upper, {0, 0, 1});
        crane->pisB = make("PisB", &boom, {0, -0.2f, 3});

        // The parent is now the last section, so the boom's tip follows slewing, luffing and the
        // telescope.
        Transform& head = make("Head", parent, {0, 0, 1});
        auto* headBody = head.object().addComponent<RigidBody>();
        headBody->setKinematic(true);
        crane->arrowToHook = headBody;
        // The hook block is created at the same place as its parking point and kinematic, which
        // matches the parked state the crane starts in.
        crane->onHookPoint = make("HookPark", &root, {0, 1.5f, 4});
        hookObject = &make("Hook", &root, {0, 1.5f, 4}).object();
        hookObject->setTag("Hook");
        auto* hookRb = hookObject->addComponent<RigidBody>();
        hookRb->setKinematic(true);
        hookRb->setMass(50);
        hookObject->addComponent<SphereCollider>();
        auto* hookCrane = hookObject->addComponent<HookCrane>();
        hookCrane->craneControllerScript = crane;
        crane->hook = hookObject;
        crane->hookCraneScript = hookCrane;
        crane->dopCable = make("DopCable", &root).object();
        // Makes 0.02 units of rope a frame.
        crane->speedHoock = 1.2f;

        const std::array<const char*, 4> cornerNames{"FL", "FR", "BL", "BR"};
        const std::array<Ref<Transform>*, 4> racks{&crane->rackFL, &crane->rackFR, &crane->rackBL,
                                                   &crane->rackBR};
        const std::array<Ref<Transform>*, 4> beams{&crane->supportFL, &crane->supportFR,
                                                   &crane->supportBL, &crane->supportBR};
        const std::array<Vec3*, 4> open{&crane->uPRackFL, &crane->uPRackFR, &crane->uPRackBL,
                                        &crane->uPRackBR};
        const std::array<Vec3*, 4> close{&crane->downRackFL, &crane->downRackFR, &crane->downRackBL,
                                         &crane->downRackBR};
        const std::array<Vec3*, 4> widen{&crane->forSupportFL, &crane->forSupportFR,
                                         &crane->forSupportBL, &crane->forSupportBR};
        const std::array<Vec3*, 4> narrow{&crane->backSupportFL, &crane->backSupportFR,
                                          &crane->backSupportBL, &crane->backSupportBR};
        for (std::size_t i = 0; i < 4; ++i) {
            // Even indexes are the left corners. For i = 2, back left, side is -1, so the beam
            // moves from x = -1 out to -3.
            const float side = i % 2 == 0 ? -1.0f : 1.0f;
            Transform& beam = make(std::string("Beam") + cornerNames[i], &root, {side, 0.5f, 0});
            *beams[i] = beam;
            *narrow[i] = {side, 0.5f, 0};
            *widen[i] = {side * 3, 0.5f, 0};
            // The rack hangs on its beam and moves sideways with it, while its own travel is 1
            // unit down.
            Transform& rack = make(std::string("Rack") + cornerNames[i], &beam, {0, 0, 0});
            *racks[i] = rack;
            *close[i] = {0, 0, 0};
            *open[i] = {0, -1, 0};
        }
        // At 1 unit a second a rack needs about 60 frames from end to end and a beam about 120.
        crane->speedRack = 1;
        crane->speedSupport = 1;

        const std::array<Ref<LineRenderer>*, 5> lineRefs{&crane->cableArrow1, &crane->cableHook1,
                                                         &crane->cableHook2, &crane->cableHook3,
                                                         &crane->cableHook4};
        const std::array<std::pair<Ref<Transform>*, Ref<Transform>*>, 5> ends{{
            {&crane->pointCable_1A, &crane->pointCable_2A},
            {&crane->pointHook1A, &crane->pointHook2A},
            {&crane->pointHook1B, &crane->pointHook2B},
            {&crane->pointHook1C, &crane->pointHook2C},
            {&crane->pointHook1D, &crane->pointHook2D},
        }};
        // The first end of each cable sits on the boom's tip and the second on the hook block.
        // Slewing with a parked hook therefore moves one end and leaves the other where it is.
        for (std::size_t i = 0; i < 5; ++i) {
            auto* line =
                make("Cable" + std::to_string(i), &root).object().addComponent<LineRenderer>();
            // A width that differs from the controller's own value, so a test can tell which
            // cables it sets.
            line->widthMultiplier = 0.5f;
            lines[i] = line;
            *lineRefs[i] = line;
            *ends[i].first = make("CableA" + std::to_string(i), &head, {0.1f * float(i), 0, 0});
            *ends[i].second =
                make("CableB" + std::to_string(i), &hookObject->transform(), {0, 0.5f, 0});
        }
    }
};

} // namespace jobsite::game::testing
