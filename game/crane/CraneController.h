#pragma once
// Works the mobile crane on the crane truck: four outrigger corners (rack and support beam
// each), the luffing boom with its four telescopic sections, the slewing superstructure, the
// hoist rope with its hook block and the five drawn cable lines.
//
// Two input paths run side by side. On-screen buttons set and clear hold flags through press
// and release handler pairs; each set flag runs its mechanism once per frame, whatever the
// power and hook state. Keys from the key table are polled every frame and act only while the
// crane is powered; all but the outrigger keys also need the hook released by the hook key.
// The per-frame order is fixed in update() and has consequences the game relies on (opposite
// commands both run, a button plus its key make two steps, see the .cpp).
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <array>
#include <vector>

namespace jobsite {
class AudioSource;
class LineRenderer;
class RigidBody;
class SceneObject;
class Transform;
} // namespace jobsite

namespace jobsite::game {

class KeyController;
class ONOFFTruckCrane;
class InfoPanelCrane;
class CarControllerCrane;
class HookCrane;

class CraneController : public Behaviour {
public:
    Ref<KeyController> keyControllerScript;
    Ref<ONOFFTruckCrane> oNOFFTruckCraneScripr; // receives the hook-parked report each frame
    Ref<InfoPanelCrane> InfoPanelCraneScript;
    Ref<CarControllerCrane> carControllerCraneScript; // its audioSourceCar is the work sound

    // Slewing.
    Ref<Transform> rotationCrane;
    float speedRotationCrane = 0; // degrees per second

    // Luffing; raising lowers the local x angle.
    Ref<Transform> arrow0;
    float minValueArrow0 = 0; // degrees, local x
    float maxValueArrow0 = 0; // degrees, local x
    float speedArrow0 = 0;    // degrees per second
    Ref<Transform> pisA;      // cylinder halves, turned to face each other after each frame
    Ref<Transform> pisB;

    // Telescope: section i moves between forArrow_i (shortened) and backArrow_i (extended).
    std::vector<Ref<Transform>> arrowFor;
    Vec3 forArrow_0{0, 0, 0}, forArrow_1{0, 0, 0}, forArrow_2{0, 0, 0}, forArrow_3{0, 0, 0};
    Vec3 backArrow_0{0, 0, 0}, backArrow_1{0, 0, 0}, backArrow_2{0, 0, 0}, backArrow_3{0, 0, 0};
    float speedArrowFor = 0; // units per second, every section

    // Hoist rope and hook.
    Ref<SceneObject> hook;
    Ref<HookCrane> hookCraneScript;
    Ref<RigidBody> arrowToHook; // boom-head body the hook joint connects to
    Ref<Transform> onHookPoint; // parking place of the hook
    Ref<SceneObject> dopCable;  // shown while the hook is parked by key
    bool onHook_Bool = true;    // the hook is parked, as far as the hook key knows
    float limitHook = 0;        // rope length limit of the hook joint, unbounded
    float speedHoock = 0;       // limitHook per second

    // Outriggers, per corner: a rack (open / close targets) and a beam (widen / narrow).
    Ref<Transform> rackFL, rackFR, rackBL, rackBR;
    Vec3 uPRackFL{0, 0, 0}, uPRackFR{0, 0, 0}, uPRackBL{0, 0, 0}, uPRackBR{0, 0, 0};
    Vec3 downRackFL{0, 0, 0}, downRackFR{0, 0, 0}, downRackBL{0, 0, 0}, downRackBR{0, 0, 0};
    Ref<Transform> supportFL, supportFR, supportBL, supportBR;
    Vec3 forSupportFL{0, 0, 0}, forSupportFR{0, 0, 0}, forSupportBL{0, 0, 0}, forSupportBR{0, 0, 0};
    Vec3 backSupportFL{0, 0, 0}, backSupportFR{0, 0, 0}, backSupportBL{0, 0, 0},
        backSupportBR{0, 0, 0};
    float speedRack = 0;    // units per second, every rack
    float speedSupport = 0; // units per second, every beam

    bool onOffCrane_Bool = false; // crane power; written by the truck-crane power behaviour

    // Cable lines and their end points.
    Ref<LineRenderer> cableArrow1, cableHook1, cableHook2, cableHook3, cableHook4;
    Ref<Transform> pointCable_1A, pointCable_2A;
    Ref<Transform> pointHook1A, pointHook2A, pointHook1B, pointHook2B;
    Ref<Transform> pointHook1C, pointHook2C, pointHook1D, pointHook2D;

    void describe(Describe& d) override;
    void start() override;
    void update() override;
    void lateUpdate() override;

    // Hold-flag handlers: press sets, release clears; nothing else writes the flags.
    void ayakgenisac() { ayakgenislet = true; }
    void ayakgenisacdur() { ayakgenislet = false; }
    void ayakdaraltkapat() { ayakdaralt = true; }
    void ayakdaraltkapatdur() { ayakdaralt = false; }
    void ayaklariactir() { ayaklarac = true; }
    void ayaklaractirdur() { ayaklarac = false; }
    void ayaklarikapattir() { ayaklarkapat = true; }
    void ayaklarkapattirdur() { ayaklarkapat = false; }
    void koluzatac() { koluzat = true; }
    void koluzaltdur() { koluzat = false; }
    void kolkisaltac() { kolkisalt = true; }
    void kolkisaltdur() { kolkisalt = false; }
    void koluindir() { kolindir = true; }
    void kolindirdur() { kolindir = false; }
    void kolukaldir() { kolkaldir = true; }
    void kolkaldirdur() { kolkaldir = false; }
    void kabinsagac() { kabinsag = true; }
    void kabinsagacdur() { kabinsag = false; }
    void kabinsolac() { kabinsol = true; }
    void kabinsolacdur() { kabinsol = false; }
    void halatindirac() { halatindir = true; }
    void halatindiracdur() { halatindir = false; }
    void halatkaldirac() { halatkaldir = true; }
    void halatkaldiracdur() { halatkaldir = false; }

    // Release and park the hook block without touching the hook key's flags.
    void hokac();
    void hokkapat();

    // One frame's step of a mechanism each.
    void ayaksistemgenislet(); // widen all beams
    void ayaksistemdaralt();   // narrow all beams
    void ayaksistemac();       // open all racks
    void ayaksistemkapat();    // close all racks
    void RackFL();
    void RackFR();
    void RackBL();
    void RackBR(); // closes only once the back-left rack was told to close
    void SupportFL();
    void SupportFR();
    void SupportBL();
    void SupportBR();
    void kolsistemkaldir(); // raise boom
    void kolsistemindir();  // lower boom
    void Arron0UP();        // x angle up (boom down)
    void Arron0DOWN();      // x angle down (boom up)
    void kolsistemuzat();   // extend telescope
    void kolsistemkisalt(); // shorten telescope
    void ArrowFor();
    void kabinsagcalistir();  // slew right
    void kabinsolcalistir();  // slew left
    void halatsistemindir();  // pay out rope
    void halatsistemkaldir(); // haul in rope
    void OnOffHook();         // release when onHook_Bool, else park
    void ArrowCableLine();
    void HookCableLine1();
    void HookCableLine2();
    void HookCableLine3();
    void HookCableLine4();
    void SoundPitchCraneON(); // one smoothing step of the work sound toward 1.89
    void CheckIsKin();        // report the hook body's kinematic flag to the power behaviour

    // Internal state, for tests and the power behaviour.
    bool startArrowBool() const { return startArrow_Bool; }
    bool stopHookBool() const { return stopHook; }
    bool arrowForBool() const { return arrowFor_Bool; }
    Vec3 myRotationArrow0Value() const { return myRotationArrow0; }
    // Corner 0..3 = FL, FR, BL, BR.
    bool rackBool(int corner) const { return rackBools()[static_cast<std::size_t>(corner)]; }
    bool supportBool(int corner) const { return supportBools()[static_cast<std::size_t>(corner)]; }
    // Whether every leg is down / every beam out, to within a couple of centimetres of its end.
    bool legsDown() const;
    bool beamsOut() const;

private:
    struct Corner {
        Ref<Transform>* rack;
        Vec3* open;
        Vec3* close;
        bool* rackFlag;
        Ref<Transform>* support;
        Vec3* widen;
        Vec3* narrow;
        bool* supportFlag;
    };
    std::array<Corner, 4> corners();
    std::array<bool, 4> rackBools() const {
        return {rackFL_Bool, rackFR_Bool, rackBL_Bool, rackBR_Bool};
    }
    std::array<bool, 4> supportBools() const {
        return {supportFL_Bool, supportFR_Bool, supportBL_Bool, supportBR_Bool};
    }
    void rackStep(int corner);
    void supportStep(int corner);
    void releaseHook();
    void parkHook();
    void runHoldFlags();
    void runKeys();
    bool keysLive() const; // powered and the hook released by key
    void aimPistons();

    // Hold flags.
    bool ayakgenislet = false;
    bool ayakdaralt = false;
    bool ayaklarac = false;
    bool ayaklarkapat = false;
    bool koluzat = false;
    bool kolkisalt = false;
    bool kolindir = false;
    bool kolkaldir = false;
    bool kabinsag = false;
    bool kabinsol = false;
    bool halatindir = false;
    bool halatkaldir = false;

    // Internal state keeps the game's names.
    Vec3 myRotationArrow0{0, 0, 0};
    bool arrowFor_Bool = true;
    bool startArrow_Bool = false;
    bool stopHook = true;
    bool rackFL_Bool = true, rackFR_Bool = true, rackBL_Bool = true, rackBR_Bool = true;
    bool supportFL_Bool = true, supportFR_Bool = true, supportBL_Bool = true, supportBR_Bool = true;
};

} // namespace jobsite::game
