/*
 * Moves the rear arm's parts from two sources, button flags and key groups, which share the same
 * step methods. Each frame, update runs the flagged steps and then the keys, and lateUpdate aims
 * the ram pairs at the result. start must come first, as it finds the sound source and copies the
 * joint angles that the later steps build on. Feet and sliding parts read their position from the
 * Transform, while the four turning joints keep their angles in fields here.
 */
#include "game/loader/RearArron.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Transform.h"
#include "game/loader/LoaderMotion.h"
#include "game/options/KeyBindings.h"

#include <string>

namespace jobsite::game {

namespace {

// One table serves all four axis enums. jointStep uses the same numbers as indexes into the
// angles, so 0, 1 and 2 must go on meaning x, y and z.
const EnumNames kAxisNames{{"XAxis", 0}, {"YAxis", 1}, {"ZAxis", 2}};

} // namespace

// The overload is chosen by the parameter's type alone; its value isn't needed.
const EnumNames& enumNames(RearArron::RotAxis_Arrow1) {
    return kAxisNames;
}
const EnumNames& enumNames(RearArron::RotAxis_Arrow2) {
    return kAxisNames;
}
const EnumNames& enumNames(RearArron::RotAxis_Arrow3) {
    return kAxisNames;
}
const EnumNames& enumNames(RearArron::RotAxis_Arrow4) {
    return kAxisNames;
}

// The strings are the names content uses, so they have to stay when a member is renamed.
void RearArron::describe(Describe& d) {
    d.field("targetA_L", targetA_L);
    d.field("forwardPos_L", forwardPos_L);
    d.field("rearPos_L", rearPos_L);
    d.field("targetB_R", targetB_R);
    d.field("forwardPos_R", forwardPos_R);
    d.field("rearPos_R", rearPos_R);
    d.field("speed", speed);
    d.field("KeyAB_L", KeyAB_L);
    d.field("KeyFOR_L", KeyFOR_L);
    d.field("KeyBAK_L", KeyBAK_L);
    d.field("KeyAB_R", KeyAB_R);
    d.field("KeyFOR_R", KeyFOR_R);
    d.field("KeyBAK_R", KeyBAK_R);
    d.field("arrow0", arrow0);
    d.field("forwardPos_Arrow", forwardPos_Arrow);
    d.field("rearPos_Arrow", rearPos_Arrow);
    d.field("speedRear_Arron", speedRear_Arron);
    d.field("KeyAB_Arrow", KeyAB_Arrow);
    d.field("KeyFOR_Arrow", KeyFOR_Arrow);
    d.field("KeyBAK_Arrow", KeyBAK_Arrow);
    d.field("arrow5", arrow5);
    d.field("forwardPos_Arrow5", forwardPos_Arrow5);
    d.field("rearPos_Arrow5", rearPos_Arrow5);
    d.field("speedRear_Arron5", speedRear_Arron5);
    d.field("KeyAB_Arrow5", KeyAB_Arrow5);
    d.field("KeyFOR_Arrow5", KeyFOR_Arrow5);
    d.field("KeyBAK_Arrow5", KeyBAK_Arrow5);

    d.field("Arrow1", Arrow1);
    d.field("KeyAB_Arrow1", KeyAB_Arrow1);
    d.field("KeyFOR_Arrow1", KeyFOR_Arrow1);
    d.field("KeyBAK_Arrow1", KeyBAK_Arrow1);
    d.field("speedRear_Arrow1", speedRear_Arrow1);
    d.field("minValue_Arrow1", minValue_Arrow1);
    d.field("maxValue_Arrow1", maxValue_Arrow1);
    // start overwrites this, and the matching field of the other three joints, with the angles the
    // joint really has.
    d.field("myRotation_Arrow1", myRotation_Arrow1);
    d.field("myRotAxis_Arrow1", myRotAxis_Arrow1);
    d.field("Arrow2", Arrow2);
    d.field("KeyAB_Arrow2", KeyAB_Arrow2);
    d.field("KeyFOR_Arrow2", KeyFOR_Arrow2);
    d.field("KeyBAK_Arrow2", KeyBAK_Arrow2);
    d.field("speedRear_Arrow2", speedRear_Arrow2);
    d.field("minValue_Arrow2", minValue_Arrow2);
    d.field("maxValue_Arrow2", maxValue_Arrow2);
    d.field("myRotation_Arrow2", myRotation_Arrow2);
    d.field("myRotAxis_Arrow2", myRotAxis_Arrow2);
    d.field("Arrow3", Arrow3);
    d.field("KeyAB_Arrow3", KeyAB_Arrow3);
    d.field("KeyFOR_Arrow3", KeyFOR_Arrow3);
    d.field("KeyBAK_Arrow3", KeyBAK_Arrow3);
    d.field("speedRear_Arrow3", speedRear_Arrow3);
    d.field("minValue_Arrow3", minValue_Arrow3);
    d.field("maxValue_Arrow3", maxValue_Arrow3);
    d.field("myRotation_Arrow3", myRotation_Arrow3);
    d.field("myRotAxis_Arrow3", myRotAxis_Arrow3);
    d.field("Arrow4", Arrow4);
    d.field("KeyAB_Arrow4", KeyAB_Arrow4);
    d.field("KeyFOR_Arrow4", KeyFOR_Arrow4);
    d.field("KeyBAK_Arrow4", KeyBAK_Arrow4);
    d.field("speedRear_Arrow4", speedRear_Arrow4);
    d.field("minValue_Arrow4", minValue_Arrow4);
    d.field("maxValue_Arrow4", maxValue_Arrow4);
    d.field("myRotation_Arrow4", myRotation_Arrow4);
    d.field("myRotAxis_Arrow4", myRotAxis_Arrow4);

    d.field("Piston1F", Piston1F);
    d.field("Piston2F", Piston2F);
    d.field("Piston1G", Piston1G);
    d.field("Piston2G", Piston2G);
    d.field("Piston1B", Piston1B);
    d.field("Piston2B", Piston2B);
    d.field("Piston1C", Piston1C);
    d.field("Piston2C", Piston2C);
    d.field("Piston1D", Piston1D);
    d.field("Piston2D", Piston2D);
    d.field("Det1D", Det1D);
    d.field("Det2D", Det2D);
    d.field("Det1C", Det1C);
    d.field("Det2C", Det2C);
    // A value given here doesn't last: start puts in the source found on this object, or an empty
    // reference.
    d.field("audioF", audioF);

    // These flags are levels, not single presses: while one is true, its step runs in every frame.
    d.field("solkaldir", solkaldir);
    d.field("solindir", solindir);
    d.field("sagkaldir", sagkaldir);
    d.field("sagindir", sagindir);
    d.field("kepceac", kepceac);
    d.field("kepcekapat", kepcekapat);
    d.field("kepcesol", kepcesol);
    d.field("kepcesag", kepcesag);
    d.field("bombirileri", bombirileri);
    d.field("bombirgeri", bombirgeri);
    d.field("bomikiileri", bomikiileri);
    d.field("bomikigeri", bomikigeri);
    d.field("bombac", bombac);
    d.field("bombkapat", bombkapat);
    d.field("arkakovaac", arkakovaac);
    d.field("arkakovakapat", arkakovakapat);

    // Handlers are bound by string, so the spelling here has to match the content even where it is
    // uneven.
    d.handler("arkakaldirbuton", &RearArron::arkakaldirbuton);
    d.handler("arkakaldirbutondur", &RearArron::arkakaldirbutondur);
    d.handler("arkaindirbuton", &RearArron::arkaindirbuton);
    d.handler("arkaindirdurbuton", &RearArron::arkaindirdurbuton);
    d.handler("kepcebirac", &RearArron::kepcebirac);
    d.handler("kepcebiracdur", &RearArron::kepcebiracdur);
    d.handler("kepcekapats", &RearArron::kepcekapats);
    d.handler("kepcekapatdur", &RearArron::kepcekapatdur);
    d.handler("arkakepcesabirsol", &RearArron::arkakepcesabirsol);
    d.handler("arkakepcesabirsoldur", &RearArron::arkakepcesabirsoldur);
    d.handler("arkakepcesabitsag", &RearArron::arkakepcesabitsag);
    d.handler("arkakepcesabitsagdur", &RearArron::arkakepcesabitsagdur);
    d.handler("bombirileriac", &RearArron::bombirileriac);
    d.handler("bombirileriacdur", &RearArron::bombirileriacdur);
    d.handler("bombirgeriac", &RearArron::bombirgeriac);
    d.handler("bombirgeriacdur", &RearArron::bombirgeriacdur);
    d.handler("bomikiileriac", &RearArron::bomikiileriac);
    d.handler("bomikiileriacdur", &RearArron::bomikiileriacdur);
    d.handler("bomikigeriac", &RearArron::bomikigeriac);
    d.handler("bomikigeriacdur", &RearArron::bomikigeriacdur);
    d.handler("bomkokac", &RearArron::bomkokac);
    d.handler("bombacdur", &RearArron::bombacdur);
    d.handler("bomkokkapat", &RearArron::bomkokkapat);
    d.handler("bombkokkapatdur", &RearArron::bombkokkapatdur);
    d.handler("arkabomacs", &RearArron::arkabomacs);
    d.handler("arkabomacdur", &RearArron::arkabomacdur);
    d.handler("arkabomkapat", &RearArron::arkabomkapat);
    d.handler("arkabomkapatdur", &RearArron::arkabomkapatdur);
}

void RearArron::awake() {
    KeyBindings::applyStored(*this, KeyBindings::kLoader);
}

void RearArron::start() {
    // FrontLift and the keyed joints pitch this same source through their reference to this arm,
    // so the last one to set the pitch in a frame is the one heard.
    audioF = loader::ownWorkSound(*this, "RearArron");
    // All four joints are required, unlike the ram ends, which may be empty. The angles are read
    // once and then carried in the fields, because Euler angles read back from a rotation can
    // differ from those written.
    myRotation_Arrow1 = Arrow1->localEulerAngles();
    myRotation_Arrow2 = Arrow2->localEulerAngles();
    myRotation_Arrow3 = Arrow3->localEulerAngles();
    myRotation_Arrow4 = Arrow4->localEulerAngles();
}

// A held button and held keys for the same part both count: at 20 degrees per second and 0.02 s a
// joint turns 0.4 twice, 0.8 in all, still within its limits.
void RearArron::update() {
    runButtons();
    runKeys();
}

// Aiming waits until the parts have moved; done before the steps, the rams would point at the last
// frame's pose.
void RearArron::lateUpdate() {
    loader::aimRamPair(Piston1F, Piston2F);
    loader::aimRamPair(Piston1G, Piston2G);
    loader::aimRamPair(Piston1B, Piston2B);
    loader::aimRamPair(Piston1C, Piston2C);
    loader::aimRamPair(Piston1D, Piston2D);
    loader::aimRamPair(Det1D, Det2D);
    loader::aimRamPair(Det1C, Det2C);
}

// Buttons leave the sound alone; two pairs drive Arrow2, so both held turn it twice.
void RearArron::runButtons() {
    // Opposite flags are tested separately, so both can run in one frame. For the feet down comes
    // before up: a foot on the line between its two positions comes back to where it was, while
    // one resting at rearPos_L ends one step up.
    if (solindir) {
        RearliftdowenL();
    }
    if (solkaldir) {
        RearliftupL();
    }
    if (sagindir) {
        RearliftdowenR();
    }
    if (sagkaldir) {
        RearliftupR();
    }
    // From here on the forward step comes before the back one. With both flags set at the maximum,
    // a step of 0.4 up is clamped away and the step down leaves the joint 0.4 below its limit.
    if (kepceac) {
        Arrow1up();
    }
    if (kepcekapat) {
        Arrow1dowen();
    }
    if (kepcesol) {
        Arrow0up();
    }
    if (kepcesag) {
        Arrow0dowen();
    }
    if (bombirileri) {
        Arrow2up();
    }
    if (bombirgeri) {
        Arrow2dowen();
    }
    if (bomikiileri) {
        Arrow3up();
    }
    if (bomikigeri) {
        Arrow3dowen();
    }
    if (bombac) {
        Arrow2up();
    }
    if (bombkapat) {
        Arrow2dowen();
    }
    if (arkakovaac) {
        Arrow4up();
    }
    if (arkakovakapat) {
        Arrow4dowen();
    }
}

// Built anew on each call from the current key fields, so a changed key works from the next frame.
// The left lift must stay the first entry, because runKeys picks it out by position.
std::array<RearArron::KeyGroup, 8> RearArron::keyGroups() const {
    return {{
        {KeyAB_L, KeyFOR_L, KeyBAK_L, &RearArron::RearliftupL, &RearArron::RearliftdowenL},
        {KeyAB_R, KeyFOR_R, KeyBAK_R, &RearArron::RearliftupR, &RearArron::RearliftdowenR},
        {KeyAB_Arrow, KeyFOR_Arrow, KeyBAK_Arrow, &RearArron::Arrow0up, &RearArron::Arrow0dowen},
        {KeyAB_Arrow1, KeyFOR_Arrow1, KeyBAK_Arrow1, &RearArron::Arrow1up, &RearArron::Arrow1dowen},
        {KeyAB_Arrow2, KeyFOR_Arrow2, KeyBAK_Arrow2, &RearArron::Arrow2up, &RearArron::Arrow2dowen},
        {KeyAB_Arrow3, KeyFOR_Arrow3, KeyBAK_Arrow3, &RearArron::Arrow3up, &RearArron::Arrow3dowen},
        {KeyAB_Arrow4, KeyFOR_Arrow4, KeyBAK_Arrow4, &RearArron::Arrow4up, &RearArron::Arrow4dowen},
        {KeyAB_Arrow5, KeyFOR_Arrow5, KeyBAK_Arrow5, &RearArron::Arrow5up, &RearArron::Arrow5dowen},
    }};
}

// Letting go of the hold key alone stops the part but keeps the raised pitch; only a forward
// or back key coming up brings it down.
void RearArron::runKeys() {
    // True for the first group only: the left lift's forward step is the one key motion here that
    // starts the clip, while the other groups just change its pitch.
    bool leftLift = true;
    for (const KeyGroup& g : keyGroups()) {
        // The groups share one source and run in turn. If one raises the pitch and a later one
        // sees its key come up in the same frame, the rest pitch stands until the next frame, when
        // the held group raises it again.
        const bool forwardRan = loader::keyGroup(
            g.hold, g.forward, g.back, [&] { (this->*g.forwardStep)(); },
            [&] { (this->*g.backStep)(); }, audioF);
        if (leftLift && forwardRan) {
            startWorkSound();
        }
        leftLift = false;
    }
}

// Restarting the clip on every held frame would make it buzz; it starts only when silent.
void RearArron::startWorkSound() {
    // keyGroup has already set the pitch by now, so the clip starts at the working pitch.
    if (AudioSource* sound = audioF.get(); sound && !sound->isPlaying()) {
        sound->play();
    }
}

// At a speed of 0.3 and a frame of 0.02 s the foot moves 0.006 units. Once it is on forwardPos_L,
// further calls write the same position again.
void RearArron::RearliftupL() {
    loader::slideStep(*targetA_L, forwardPos_L, speed);
}
// The path starts from wherever the foot is now, so reversing halfway needs no extra state.
void RearArron::RearliftdowenL() {
    loader::slideStep(*targetA_L, rearPos_L, speed);
}
void RearArron::RearliftupR() {
    loader::slideStep(*targetB_R, forwardPos_R, speed);
}
void RearArron::RearliftdowenR() {
    loader::slideStep(*targetB_R, rearPos_R, speed);
}
// arrow0 and arrow5 slide between two stored positions, while Arrow1 to Arrow4 turn as joints
// within angle limits.
void RearArron::Arrow0up() {
    loader::slideStep(*arrow0, forwardPos_Arrow, speedRear_Arron);
}
void RearArron::Arrow0dowen() {
    loader::slideStep(*arrow0, rearPos_Arrow, speedRear_Arron);
}
// Reached from the keys alone; runButtons has no flag for this part.
void RearArron::Arrow5up() {
    loader::slideStep(*arrow5, forwardPos_Arrow5, speedRear_Arron5);
}
void RearArron::Arrow5dowen() {
    loader::slideStep(*arrow5, rearPos_Arrow5, speedRear_Arron5);
}

// The angle field is passed by reference and keeps the result for the next call. At 30 degrees per
// second and 0.02 s a call adds 0.6, so 44.8 with a maximum of 45 becomes 45, not 45.4.
void RearArron::Arrow1up() {
    loader::jointStep(*Arrow1, myRotation_Arrow1, static_cast<int>(myRotAxis_Arrow1), 1,
                      speedRear_Arrow1, minValue_Arrow1, maxValue_Arrow1);
}
// The same speed with the sign turned: 0.3 less 0.6 would be -0.3, which a minimum of 0 holds at
// 0.
void RearArron::Arrow1dowen() {
    loader::jointStep(*Arrow1, myRotation_Arrow1, static_cast<int>(myRotAxis_Arrow1), -1,
                      speedRear_Arrow1, minValue_Arrow1, maxValue_Arrow1);
}
// Two button flags and one key group lead here, so up to three steps can run in a frame, each
// clamped by itself.
void RearArron::Arrow2up() {
    loader::jointStep(*Arrow2, myRotation_Arrow2, static_cast<int>(myRotAxis_Arrow2), 1,
                      speedRear_Arrow2, minValue_Arrow2, maxValue_Arrow2);
}
void RearArron::Arrow2dowen() {
    loader::jointStep(*Arrow2, myRotation_Arrow2, static_cast<int>(myRotAxis_Arrow2), -1,
                      speedRear_Arrow2, minValue_Arrow2, maxValue_Arrow2);
}
// Only the chosen axis changes, but all three stored angles are written, so a local rotation given
// to Arrow3 from elsewhere is lost at the next step.
void RearArron::Arrow3up() {
    loader::jointStep(*Arrow3, myRotation_Arrow3, static_cast<int>(myRotAxis_Arrow3), 1,
                      speedRear_Arrow3, minValue_Arrow3, maxValue_Arrow3);
}
void RearArron::Arrow3dowen() {
    loader::jointStep(*Arrow3, myRotation_Arrow3, static_cast<int>(myRotAxis_Arrow3), -1,
                      speedRear_Arrow3, minValue_Arrow3, maxValue_Arrow3);
}
// The angles are local to Arrow4's parent, so its limits mean the same whatever pose the rest of
// the arm is in.
void RearArron::Arrow4up() {
    loader::jointStep(*Arrow4, myRotation_Arrow4, static_cast<int>(myRotAxis_Arrow4), 1,
                      speedRear_Arrow4, minValue_Arrow4, maxValue_Arrow4);
}
void RearArron::Arrow4dowen() {
    loader::jointStep(*Arrow4, myRotation_Arrow4, static_cast<int>(myRotAxis_Arrow4), -1,
                      speedRear_Arrow4, minValue_Arrow4, maxValue_Arrow4);
}

} // namespace jobsite::game
