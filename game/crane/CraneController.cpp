/*
 * Moves a truck crane's outriggers, boom, telescope, slew and hook rope. Two inputs, the button
 * hold flags and the keys read in runKeys, lead to largely the same step methods, each of which
 * moves its part by one frame's share of its speed. Boom, telescope and slew steps also advance
 * the info panel's readings, so part and readout must be changed together. Direction flags and the
 * hook state persist between frames, which makes it matter whether a flag is written before or
 * after its step. Releasing the hook hands it to physics on a joint; parking it makes it kinematic
 * again.
 */
#include "game/crane/CraneController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/crane/HookCrane.h"
#include "game/crane/InfoPanelCrane.h"
#include "game/crane/KeyController.h"
#include "game/vehicles/CarControllerCrane.h"
#include "game/vehicles/ONOFFTruckCrane.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

namespace jobsite::game {

namespace {

constexpr float kWorkPitch = 1.89f;    // the pitch a working crane climbs toward
constexpr float kWorkPitchRate = 0.8f; // smoothing per second of frame time
constexpr float kCableHook2Width = 0.017f;
const Vec3 kHookAnchor{0, 0.62f, 0}; // hook joint anchor, hook block's frame
constexpr float kHookDrag = 2.0f;

// One frame's straight move of a local position toward `target` at `speed` per second; lands
// on the target when within reach; a negative speed moves away.
void moveTowardsStep(Transform& t, Vec3 target, float speed) {
    const Vec3 p = t.localPosition();
    const float d = speed * Time::deltaTime();
    const Vec3 delta = target - p;
    const float dist2 = glm::dot(delta, delta);
    // Zero distance has to end here, as the division below would fail on it. At speed 2 and a
    // 0.016 s frame, d is 0.032: a part 0.02 away has dist2 0.0004 <= 0.001024 and lands, while
    // one 0.5 away moves 0.032. The sign test is needed because squaring a negative d would make a
    // retreating part snap to the target.
    if (dist2 == 0.0f || (d >= 0.0f && dist2 <= d * d)) {
        t.setLocalPosition(target);
        return;
    }
    t.setLocalPosition(p + delta / std::sqrt(dist2) * d);
}

// Turns a missing component into an error that names the object's path, instead of a null
// dereference further on.
template <class T> T& requireComponent(SceneObject& o, const char* what) {
    T* c = o.getComponent<T>();
    if (!c) {
        throw MissingReference(o.path() + " has no " + what);
    }
    return *c;
}

void drawCable(LineRenderer& line, const Transform& a, const Transform& b) {
    // Where the frame draws the boom head and the hook, so the rope stays on both.
    line.positions = {a.drawnPosition(), b.drawnPosition()};
}

constexpr float kSetTolerance = 0.02f; // m a leg or beam may stop short of its end and count

// An unset part counts as not in place, so legsDown and beamsOut stay false until all four
// references exist. With the tolerance of 0.02, a part 0.015 short passes and one 0.03 short does
// not.
bool at(const Ref<Transform>& part, Vec3 end) {
    return part && glm::length(part->localPosition() - end) <= kSetTolerance;
}

} // namespace

// The uPRack positions are the lowered ends, against their name: the rack steps head there while
// the corner's flag is true. The check reads real positions, not flags, so it turns true only when
// the legs have arrived.
bool CraneController::legsDown() const {
    return at(rackFL, uPRackFL) && at(rackFR, uPRackFR) && at(rackBL, uPRackBL) &&
           at(rackBR, uPRackBR);
}

// The forSupport positions are the outer ends of the beams and backSupport the inner ones.
bool CraneController::beamsOut() const {
    return at(supportFL, forSupportFL) && at(supportFR, forSupportFR) &&
           at(supportBL, forSupportBL) && at(supportBR, forSupportBR);
}

void CraneController::describe(Describe& d) {
    d.field("keyControllerScript", keyControllerScript);
    d.field("oNOFFTruckCraneScripr", oNOFFTruckCraneScripr);
    d.field("InfoPanelCraneScript", InfoPanelCraneScript);
    d.field("carControllerCraneScript", carControllerCraneScript);
    d.field("rotationCrane", rotationCrane);
    d.field("speedRotationCrane", speedRotationCrane);
    d.field("arrow0", arrow0);
    d.field("minValueArrow0", minValueArrow0);
    d.field("maxValueArrow0", maxValueArrow0);
    d.field("speedArrow0", speedArrow0);
    d.field("pisA", pisA);
    d.field("pisB", pisB);
    d.field("arrowFor", arrowFor);
    d.field("forArrow_0", forArrow_0);
    d.field("forArrow_1", forArrow_1);
    d.field("forArrow_2", forArrow_2);
    d.field("forArrow_3", forArrow_3);
    d.field("backArrow_0", backArrow_0);
    d.field("backArrow_1", backArrow_1);
    d.field("backArrow_2", backArrow_2);
    d.field("backArrow_3", backArrow_3);
    d.field("speedArrowFor", speedArrowFor);
    d.field("hook", hook);
    d.field("hookCraneScript", hookCraneScript);
    d.field("arrowToHook", arrowToHook);
    d.field("onHookPoint", onHookPoint);
    d.field("dopCable", dopCable);
    d.field("onHook_Bool", onHook_Bool);
    d.field("limitHook", limitHook);
    d.field("speedHoock", speedHoock);
    d.field("rackFL", rackFL);
    d.field("rackFR", rackFR);
    d.field("rackBL", rackBL);
    d.field("rackBR", rackBR);
    d.field("uPRackFL", uPRackFL);
    d.field("uPRackFR", uPRackFR);
    d.field("uPRackBL", uPRackBL);
    d.field("uPRackBR", uPRackBR);
    d.field("downRackFL", downRackFL);
    d.field("downRackFR", downRackFR);
    d.field("downRackBL", downRackBL);
    d.field("downRackBR", downRackBR);
    d.field("supportFL", supportFL);
    d.field("supportFR", supportFR);
    d.field("supportBL", supportBL);
    d.field("supportBR", supportBR);
    d.field("forSupportFL", forSupportFL);
    d.field("forSupportFR", forSupportFR);
    d.field("forSupportBL", forSupportBL);
    d.field("forSupportBR", forSupportBR);
    d.field("backSupportFL", backSupportFL);
    d.field("backSupportFR", backSupportFR);
    d.field("backSupportBL", backSupportBL);
    d.field("backSupportBR", backSupportBR);
    d.field("speedRack", speedRack);
    d.field("speedSupport", speedSupport);
    d.field("onOffCrane_Bool", onOffCrane_Bool);
    d.field("cableArrow1", cableArrow1);
    d.field("cableHook1", cableHook1);
    d.field("cableHook2", cableHook2);
    d.field("cableHook3", cableHook3);
    d.field("cableHook4", cableHook4);
    d.field("pointCable_1A", pointCable_1A);
    d.field("pointCable_2A", pointCable_2A);
    d.field("pointHook1A", pointHook1A);
    d.field("pointHook2A", pointHook2A);
    d.field("pointHook1B", pointHook1B);
    d.field("pointHook2B", pointHook2B);
    d.field("pointHook1C", pointHook1C);
    d.field("pointHook2C", pointHook2C);
    d.field("pointHook1D", pointHook1D);
    d.field("pointHook2D", pointHook2D);

    d.handler("ayakgenisac", &CraneController::ayakgenisac);
    d.handler("ayakgenisacdur", &CraneController::ayakgenisacdur);
    d.handler("ayakdaraltkapat", &CraneController::ayakdaraltkapat);
    d.handler("ayakdaraltkapatdur", &CraneController::ayakdaraltkapatdur);
    d.handler("ayaklariactir", &CraneController::ayaklariactir);
    d.handler("ayaklaractirdur", &CraneController::ayaklaractirdur);
    d.handler("ayaklarikapattir", &CraneController::ayaklarikapattir);
    d.handler("ayaklarkapattirdur", &CraneController::ayaklarkapattirdur);
    d.handler("koluzatac", &CraneController::koluzatac);
    d.handler("koluzaltdur", &CraneController::koluzaltdur);
    d.handler("kolkisaltac", &CraneController::kolkisaltac);
    d.handler("kolkisaltdur", &CraneController::kolkisaltdur);
    d.handler("koluindir", &CraneController::koluindir);
    d.handler("kolindirdur", &CraneController::kolindirdur);
    d.handler("kolukaldir", &CraneController::kolukaldir);
    d.handler("kolkaldirdur", &CraneController::kolkaldirdur);
    d.handler("kabinsagac", &CraneController::kabinsagac);
    d.handler("kabinsagacdur", &CraneController::kabinsagacdur);
    d.handler("kabinsolac", &CraneController::kabinsolac);
    d.handler("kabinsolacdur", &CraneController::kabinsolacdur);
    d.handler("halatindirac", &CraneController::halatindirac);
    d.handler("halatindiracdur", &CraneController::halatindiracdur);
    d.handler("halatkaldirac", &CraneController::halatkaldirac);
    d.handler("halatkaldiracdur", &CraneController::halatkaldiracdur);
    d.handler("hokac", &CraneController::hokac);
    d.handler("hokkapat", &CraneController::hokkapat);
}

void CraneController::start() {
    // From here on the stored angles are the boom's source of truth. The boom steps change only x
    // and rebuild the whole rotation, so y and z keep their starting values, and a turn given to
    // arrow0 from elsewhere is overwritten by the next step.
    myRotationArrow0 = arrow0->localEulerAngles();
}

// The order below is what the game's feel rests on:
// - every set hold flag runs, so opposite buttons both step (the later one wins at a limit);
// - a button and its key make two steps in one frame;
// - the cables are drawn after the button motions and before the key motions;
// - stopHook is taken after the button rope step, so only the keyboard haul-in stops at 0.
void CraneController::update() {
    runHoldFlags();
    CheckIsKin();
    ArrowCableLine();
    HookCableLine1();
    HookCableLine2();
    HookCableLine3();
    HookCableLine4();
    // True means the keys may still haul in, despite the name. From limitHook 0.01, a haul-in step
    // of 0.03 gives -0.02; the next frame this is false, and it stays so until paying out brings
    // limitHook back to 0 or more.
    stopHook = !(limitHook < 0);
    runKeys();
}

void CraneController::lateUpdate() {
    aimPistons();
}

void CraneController::runHoldFlags() {
    // A set flag is enough to step here; crane power and the released hook are tested only on the
    // key path.
    if (ayakgenislet) {
        ayaksistemgenislet();
    }
    if (ayakdaralt) {
        ayaksistemdaralt();
    }
    if (ayaklarac) {
        ayaksistemac();
    }
    if (ayaklarkapat) {
        ayaksistemkapat();
    }
    if (koluzat) {
        kolsistemuzat();
    }
    if (kolkisalt) {
        kolsistemkisalt();
    }
    if (kolindir) {
        kolsistemindir();
    }
    if (kolkaldir) {
        kolsistemkaldir();
    }
    if (kabinsag) {
        kabinsagcalistir();
    }
    if (kabinsol) {
        kabinsolcalistir();
    }
    if (halatindir) {
        halatsistemindir();
    }
    if (halatkaldir) {
        halatsistemkaldir();
    }
}

// The hook key sets startArrow_Bool on release and clears it on parking, so slew, boom, telescope
// and rope keys need both power and a released hook. The outrigger keys test power alone.
bool CraneController::keysLive() const {
    return onOffCrane_Bool && startArrow_Bool;
}

void CraneController::runKeys() {
    const KeyController& k = *keyControllerScript;
    auto held = [](KeyCode key) { return Input::getKey(key); };

    // The key names run against their actions: the "left" key slews the slew-right way, the
    // "up" key lowers the boom.
    if (held(k.rotationCraneLeft) && keysLive()) {
        kabinsagcalistir();
    } else if (held(k.rotationCraneRight) && keysLive()) {
        kabinsolcalistir();
    }

    // As an else-if chain, opposite keys held together do not cancel out: the first one tested
    // acts, so here the boom lowers.
    if (held(k.arrowUp) && keysLive()) {
        kolsistemindir();
    } else if (held(k.arrowDown) && keysLive()) {
        kolsistemkaldir();
    }

    if (held(k.arrowForward_A) && held(k.arrow_AB) && keysLive()) {
        kolsistemkisalt();
    } else if (held(k.arrowBack_B) && held(k.arrow_AB) && keysLive()) {
        kolsistemuzat();
    }

    // Paying out is not limited here; hauling in also needs stopHook, which update has just worked
    // out from limitHook.
    if (held(k.hookUp_A) && held(k.hook_AB) && keysLive()) {
        halatsistemindir();
    } else if (held(k.hookDown_B) && held(k.hook_AB) && keysLive() && stopHook) {
        halatsistemkaldir();
    }

    // Read once and tested in an else-if chain, so one press cannot release the hook and, with
    // onHook_Bool just cleared, park it again in the same frame.
    const bool hookKey = Input::getKeyDown(k.onOffHook);
    if (hookKey && onHook_Bool && onOffCrane_Bool) {
        // Has to come before onHook_Bool changes, because OnOffHook reads that flag to choose
        // between release and parking.
        OnOffHook();
        dopCable->setActive(false);
        startArrow_Bool = true;
        onHook_Bool = false;
    } else if (hookKey && !onHook_Bool && onOffCrane_Bool &&
               InfoPanelCraneScript->OnOffHoohIndicator_Bool) {
        // Parking by key also needs the panel's OnOffHoohIndicator_Bool; without it the press does
        // nothing and the hook stays released.
        OnOffHook();
        dopCable->setActive(true);
        startArrow_Bool = false;
        onHook_Bool = true;
    }

    struct CornerKeys {
        KeyCode rackAb, rackA, rackB, beamAb, beamA, beamB;
    };
    // Rows run front left, front right, back left, back right. The same index picks the row here,
    // the entry in corners() and the case in rackStep and supportStep, so a change of order must
    // be made in all of them.
    const std::array<CornerKeys, 4> keys{{
        {k.supportsFL_AB, k.supportsFL_A, k.supportsFL_B, k.supportsLiftFL_AB, k.supportsLiftFL_A,
         k.supportsLiftFL_B},
        {k.supportsFR_AB, k.supportsFR_A, k.supportsFR_B, k.supportsLiftFR_AB, k.supportsLiftFR_A,
         k.supportsLiftFR_B},
        {k.supportsBL_AB, k.supportsBL_A, k.supportsBL_B, k.supportsLiftBL_AB, k.supportsLiftBL_A,
         k.supportsLiftBL_B},
        {k.supportsBR_AB, k.supportsBR_A, k.supportsBR_B, k.supportsLiftBR_AB, k.supportsLiftBR_A,
         k.supportsLiftBR_B},
    }};
    // The entries hold pointers to this crane's members, so writing through a flag pointer changes
    // the flag that the step methods read.
    auto cs = corners();

    // Rack keys write the direction before the step.
    for (int i = 0; i < 4; ++i) {
        const CornerKeys& c = keys[static_cast<std::size_t>(i)];
        bool* flag = cs[static_cast<std::size_t>(i)].rackFlag;
        // Corners are tested one by one, so several legs can move in one frame. If both direction
        // keys of a corner are held, the A key wins.
        if (held(c.rackAb) && held(c.rackA) && onOffCrane_Bool) {
            *flag = true;
            rackStep(i);
            SoundPitchCraneON();
        } else if (held(c.rackAb) && held(c.rackB) && onOffCrane_Bool) {
            *flag = false;
            rackStep(i);
            SoundPitchCraneON();
        }
    }
    // Beam keys write it after the step: the first frame after a reversal still goes the old
    // way.
    for (int i = 0; i < 4; ++i) {
        const CornerKeys& c = keys[static_cast<std::size_t>(i)];
        bool* flag = cs[static_cast<std::size_t>(i)].supportFlag;
        if (held(c.beamAb) && held(c.beamA) && onOffCrane_Bool) {
            supportStep(i);
            SoundPitchCraneON();
            *flag = true;
        } else if (held(c.beamAb) && held(c.beamB) && onOffCrane_Bool) {
            supportStep(i);
            SoundPitchCraneON();
            *flag = false;
        }
    }
}

// Returns a fresh array on each call, but its pointers lead to the members themselves, so they
// stay valid after the array is gone, as the group leg methods rely on.
std::array<CraneController::Corner, 4> CraneController::corners() {
    return {{
        {&rackFL, &uPRackFL, &downRackFL, &rackFL_Bool, &supportFL, &forSupportFL, &backSupportFL,
         &supportFL_Bool},
        {&rackFR, &uPRackFR, &downRackFR, &rackFR_Bool, &supportFR, &forSupportFR, &backSupportFR,
         &supportFR_Bool},
        {&rackBL, &uPRackBL, &downRackBL, &rackBL_Bool, &supportBL, &forSupportBL, &backSupportBL,
         &supportBL_Bool},
        {&rackBR, &uPRackBR, &downRackBR, &rackBR_Bool, &supportBR, &forSupportBR, &backSupportBR,
         &supportBR_Bool},
    }};
}

// Corner numbers follow corners(): 0 front left, 1 front right, 2 back left; anything else is
// taken as back right. The leg goes the way its flag already says, so the caller has to set the
// direction.
void CraneController::rackStep(int corner) {
    switch (corner) {
    case 0:
        RackFL();
        break;
    case 1:
        RackFR();
        break;
    case 2:
        RackBL();
        break;
    default:
        RackBR();
        break;
    }
}

void CraneController::supportStep(int corner) {
    switch (corner) {
    case 0:
        SupportFL();
        break;
    case 1:
        SupportFR();
        break;
    case 2:
        SupportBL();
        break;
    default:
        SupportBR();
        break;
    }
}

// ---- Outriggers -------------------------------------------------------------------------

void CraneController::ayaksistemgenislet() {
    // The support flags are neither read nor written here or in ayaksistemdaralt. The buttons
    // therefore have no reversal frame, and the beam keys keep the direction they last stored.
    moveTowardsStep(*supportFL, forSupportFL, speedSupport);
    moveTowardsStep(*supportFR, forSupportFR, speedSupport);
    moveTowardsStep(*supportBL, forSupportBL, speedSupport);
    moveTowardsStep(*supportBR, forSupportBR, speedSupport);
}

void CraneController::ayaksistemdaralt() {
    moveTowardsStep(*supportFL, backSupportFL, speedSupport);
    moveTowardsStep(*supportFR, backSupportFR, speedSupport);
    moveTowardsStep(*supportBL, backSupportBL, speedSupport);
    moveTowardsStep(*supportBR, backSupportBR, speedSupport);
}

void CraneController::ayaksistemac() {
    // The pitch step runs once per leg, so the engine revs up faster than for a single motion: at
    // 0.016 s a frame, one call closes 1.28% of the gap to the working pitch and four close about
    // 5%.
    for (int i = 0; i < 4; ++i) {
        *corners()[static_cast<std::size_t>(i)].rackFlag = true;
        rackStep(i);
        SoundPitchCraneON();
    }
}

void CraneController::ayaksistemkapat() {
    // The back-left flag is cleared before the back-right step, so the group close is never
    // held up by the back-right coupling.
    for (int i = 0; i < 4; ++i) {
        *corners()[static_cast<std::size_t>(i)].rackFlag = false;
        rackStep(i);
        SoundPitchCraneON();
    }
}

// True sends the leg to its lowered end, false to its raised one. The front legs and the back-left
// leg depend on their own flag only.
void CraneController::RackFL() {
    moveTowardsStep(*rackFL, rackFL_Bool ? uPRackFL : downRackFL, speedRack);
}

void CraneController::RackFR() {
    moveTowardsStep(*rackFR, rackFR_Bool ? uPRackFR : downRackFR, speedRack);
}

void CraneController::RackBL() {
    moveTowardsStep(*rackBL, rackBL_Bool ? uPRackBL : downRackBL, speedRack);
}

void CraneController::RackBR() {
    // Lowering is free, but raising waits until the back-left flag is false. With both back legs
    // down, the back-right raise keys move nothing until the back-left leg has been told to rise.
    // It is the flag that counts, so the back-left leg need not have arrived.
    if (rackBR_Bool) {
        moveTowardsStep(*rackBR, uPRackBR, speedRack);
    } else if (!rackBL_Bool) {
        moveTowardsStep(*rackBR, downRackBR, speedRack);
    }
}

// The beam keys change the flag after this call, so it runs on the direction stored by an earlier
// frame.
void CraneController::SupportFL() {
    moveTowardsStep(*supportFL, supportFL_Bool ? forSupportFL : backSupportFL, speedSupport);
}

void CraneController::SupportFR() {
    moveTowardsStep(*supportFR, supportFR_Bool ? forSupportFR : backSupportFR, speedSupport);
}

void CraneController::SupportBL() {
    moveTowardsStep(*supportBL, supportBL_Bool ? forSupportBL : backSupportBL, speedSupport);
}

void CraneController::SupportBR() {
    moveTowardsStep(*supportBR, supportBR_Bool ? forSupportBR : backSupportBR, speedSupport);
}

// ---- Boom ---------------------------------------------------------------------------------

void CraneController::kolsistemkaldir() {
    InfoPanelCrane& panel = *InfoPanelCraneScript;
    // Raising the boom means a smaller x angle, hence Arron0DOWN here and Arron0UP in
    // kolsistemindir.
    Arron0DOWN();
    SoundPitchCraneON();
    panel.IndicatorCranePos2();
    panel.arrowPos2 += panel.speesArrowPos2 * Time::deltaTime();
    panel.InMeter();
    panel.IndicatorCranePos2();
    panel.meterArrowPos2 += 1;
}

// Counterpart of kolsistemkaldir with the panel steps negated. Keep the two matched, or raising
// and lowering for the same time would shift the readout.
void CraneController::kolsistemindir() {
    InfoPanelCrane& panel = *InfoPanelCraneScript;
    Arron0UP();
    SoundPitchCraneON();
    panel.IndicatorCranePos2();
    panel.arrowPos2 -= panel.speesArrowPos2 * Time::deltaTime();
    panel.InMeter();
    panel.IndicatorCranePos2();
    panel.meterArrowPos2 -= 1;
}

void CraneController::Arron0UP() {
    // The stored angle itself is clamped, so holding the control at a limit builds up no excess
    // and the first opposite step moves the boom at once. At speed 10 and a 0.02 s frame, x 59.9
    // with a maximum of 60 becomes 60, not 60.1. A starting x outside the range is pulled to the
    // nearer limit by the first step.
    myRotationArrow0.x = math::clamp(myRotationArrow0.x + speedArrow0 * Time::deltaTime(),
                                     minValueArrow0, maxValueArrow0);
    arrow0->setLocalRotation(math::fromEuler(myRotationArrow0));
}

void CraneController::Arron0DOWN() {
    myRotationArrow0.x = math::clamp(myRotationArrow0.x - speedArrow0 * Time::deltaTime(),
                                     minValueArrow0, maxValueArrow0);
    arrow0->setLocalRotation(math::fromEuler(myRotationArrow0));
}

void CraneController::kolsistemuzat() {
    InfoPanelCrane& panel = *InfoPanelCraneScript;
    ArrowFor();
    SoundPitchCraneON();
    panel.arrowPos1 += panel.speesArrowPos1 * Time::deltaTime();
    panel.InMeter();
    panel.IndicatorCranePos1();
    panel.meterArrowPos1 += 1;
    arrowFor_Bool = false; // after the step: the first frame of a reversal goes the old way
}

// Writes its direction last, as kolsistemuzat does. After an extension, the first call runs
// ArrowFor with arrowFor_Bool still false, and the second is the first to shorten.
void CraneController::kolsistemkisalt() {
    InfoPanelCrane& panel = *InfoPanelCraneScript;
    ArrowFor();
    SoundPitchCraneON();
    panel.arrowPos1 -= panel.speesArrowPos1 * Time::deltaTime();
    panel.InMeter();
    panel.IndicatorCranePos1();
    panel.meterArrowPos1 -= 1;
    arrowFor_Bool = true;
}

void CraneController::ArrowFor() {
    const bool shorten = arrowFor_Bool;
    // The names run against the motion: the forArrow ends are the retracted ones and the backArrow
    // ends the extended ones.
    const std::array<const Vec3*, 4> shortened{&forArrow_0, &forArrow_1, &forArrow_2, &forArrow_3};
    const std::array<const Vec3*, 4> extended{&backArrow_0, &backArrow_1, &backArrow_2,
                                              &backArrow_3};
    // The four sections move together, each at speedArrowFor toward its own end, so one with less
    // travel stops earlier. arrowFor needs at least four entries, in the same order as the end
    // positions.
    for (std::size_t i = 0; i < 4; ++i) {
        Transform& section = *arrowFor.at(i);
        moveTowardsStep(section, shorten ? *shortened[i] : *extended[i], speedArrowFor);
    }
}

// ---- Slewing ------------------------------------------------------------------------------

void CraneController::kabinsagcalistir() {
    InfoPanelCrane& panel = *InfoPanelCraneScript;
    // Turning about the world's up axis keeps the slew about the vertical even when the truck
    // stands on a slope.
    rotationCrane->rotate(math::kUp, speedRotationCrane * Time::deltaTime(), Space::World);
    SoundPitchCraneON();
    // The panel's angle counts against the boom's turn; kabinsolcalistir reverses both signs, and
    // they must stay opposite.
    panel.rotZ -= panel.speesRotation * Time::deltaTime();
    panel.IndicatorCraneRot();
}

void CraneController::kabinsolcalistir() {
    InfoPanelCrane& panel = *InfoPanelCraneScript;
    rotationCrane->rotate(math::kUp, -speedRotationCrane * Time::deltaTime(), Space::World);
    SoundPitchCraneON();
    panel.rotZ += panel.speesRotation * Time::deltaTime();
    panel.IndicatorCraneRot();
}

// ---- Rope and hook ------------------------------------------------------------------------

void CraneController::halatsistemindir() {
    // Tracks the rope paid out: at speedHoock 0.5, two seconds add 1. No bound is applied here or
    // in halatsistemkaldir.
    limitHook += speedHoock * Time::deltaTime();
    hookCraneScript->UpDownHook();
    SoundPitchCraneON();
}

void CraneController::halatsistemkaldir() {
    limitHook -= speedHoock * Time::deltaTime();
    hookCraneScript->UpDownHook();
    SoundPitchCraneON();
}

// Acts on onHook_Bool but leaves it unchanged; the hook key code in runKeys flips it afterwards.
void CraneController::OnOffHook() {
    if (onHook_Bool) {
        releaseHook();
    } else {
        parkHook();
    }
}

void CraneController::hokac() {
    releaseHook();
}

void CraneController::hokkapat() {
    parkHook();
}

void CraneController::releaseHook() {
    // No check for an existing joint: each release adds one joint and one force.
    SceneObject& block = *hook;
    // A hook without a rigid body throws here, before a joint or force has been added.
    RigidBody& body = requireComponent<RigidBody>(block, "RigidBody");
    // While kinematic, the body would ignore the joint, gravity and forces, so this is what lets
    // the hook hang.
    body.setKinematic(false);
    auto* joint = block.addComponent<ConfigurableJoint>();
    // With X and Z locked and Y limited, the anchor can travel only along the joint's Y axis, and
    // the angular Y lock stops the block from spinning about it. Tilting about the other two axes
    // is not set here.
    joint->setXMotion(ConfigurableJointMotion::Locked);
    joint->setYMotion(ConfigurableJointMotion::Limited);
    joint->setZMotion(ConfigurableJointMotion::Locked);
    joint->setAngularYMotion(ConfigurableJointMotion::Locked);
    joint->setConnectedBody(arrowToHook.get());
    joint->setAnchor(kHookAnchor);
    // Damps the hanging block. parkHook does not reset it, which has no effect while the body is
    // kinematic.
    body.setDrag(kHookDrag);
    block.addComponent<ConstantForce>();
}

void CraneController::parkHook() {
    SceneObject& block = *hook;
    // A hook without a joint simply snaps home.
    if (auto* joint = block.getComponent<ConfigurableJoint>()) {
        destroy(*joint);
    }
    if (auto* force = block.getComponent<ConstantForce>()) {
        destroy(*force);
    }
    // Made kinematic before it is placed, so that physics does not carry the block away from the
    // parking point.
    requireComponent<RigidBody>(block, "RigidBody").setKinematic(true);
    block.transform().setPositionAndRotation(onHookPoint->position(), onHookPoint->rotation());
}

void CraneController::ArrowCableLine() {
    drawCable(*cableArrow1, *pointCable_1A, *pointCable_2A);
}

void CraneController::HookCableLine1() {
    drawCable(*cableHook1, *pointHook1A, *pointHook2A);
}

void CraneController::HookCableLine2() {
    // Written each frame, so a width given to this cable elsewhere does not last.
    cableHook2->widthMultiplier = kCableHook2Width;
    drawCable(*cableHook2, *pointHook1B, *pointHook2B);
}

void CraneController::HookCableLine3() {
    drawCable(*cableHook3, *pointHook1C, *pointHook2C);
}

void CraneController::HookCableLine4() {
    drawCable(*cableHook4, *pointHook1D, *pointHook2D);
}

// ---- Report, sound, pistons ---------------------------------------------------------------

void CraneController::CheckIsKin() {
    // Publishes whether the hook is parked, read from the body itself. As it runs before the keys,
    // a press of the hook key is reported one frame later, while a button release or parking shows
    // at the next update.
    oNOFFTruckCraneScripr->checkOoOffCraneTruck =
        requireComponent<RigidBody>(*hook, "RigidBody").isKinematic();
}

void CraneController::SoundPitchCraneON() {
    AudioSource& sound = *carControllerCraneScript->audioSourceCar;
    const float p = sound.pitch();
    // Each call covers a share of the remaining gap, so the pitch nears 1.89 ever more slowly.
    // From 1.0 at 0.016 s, t is 0.0128 and the pitch becomes about 1.011. The clamp keeps a long
    // frame from overshooting: from 1.25 s upward t is 1 and the pitch lands on the target.
    const float t = math::clamp01(Time::deltaTime() * kWorkPitchRate);
    sound.setPitch(p + (kWorkPitch - p) * t);
}

void CraneController::aimPistons() {
    // The pistons are optional; if either end is unset, neither is turned.
    if (!pisA || !pisB) {
        return;
    }
    // Each end passes its own up vector, which keeps its roll close to what it was instead of
    // levelling it to the world.
    pisA->lookAt(pisB->position(), pisA->up());
    pisB->lookAt(pisA->position(), pisB->up());
}

} // namespace jobsite::game
