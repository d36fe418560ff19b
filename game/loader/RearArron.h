#pragma once
// The loader's rear equipment: two stabiliser lifts and two sliding parts (`arrow0` shifts the
// boom sideways, `arrow5` telescopes the dipper) that slide between two stored local positions,
// four joints of the digging arm turned about a chosen Euler axis within limits, and seven ram
// pairs aimed after every frame. Each part has a keyboard group (hold + forward / back); all
// but arrow5 also have on-screen hold buttons. Its audio source is the loader's working sound,
// which FrontBucket, Ticks and FrontLift pitch too.
#include "engine/input/KeyCode.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <array>

namespace jobsite {
class AudioSource;
class Transform;
} // namespace jobsite

namespace jobsite::game {

class RearArron : public Behaviour {
public:
    // Which Euler component of a joint turns; content may hold other numbers, which turn nothing.
    enum class RotAxis_Arrow1 { XAxis = 0, YAxis = 1, ZAxis = 2 };
    enum class RotAxis_Arrow2 { XAxis = 0, YAxis = 1, ZAxis = 2 };
    enum class RotAxis_Arrow3 { XAxis = 0, YAxis = 1, ZAxis = 2 };
    enum class RotAxis_Arrow4 { XAxis = 0, YAxis = 1, ZAxis = 2 };

    void describe(Describe& d) override;
    // The player's stored bindings of these keys go over the content's.
    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;

    // Hold-flag handlers for the on-screen panel, press and release.
    void arkakaldirbuton() { solkaldir = sagkaldir = true; }
    void arkakaldirbutondur() { solkaldir = sagkaldir = false; }
    void arkaindirbuton() { solindir = sagindir = true; }
    void arkaindirdurbuton() { solindir = sagindir = false; }
    void kepcebirac() { kepceac = true; }
    void kepcebiracdur() { kepceac = false; }
    void kepcekapats() { kepcekapat = true; }
    void kepcekapatdur() { kepcekapat = false; }
    void arkakepcesabirsol() { kepcesol = true; }
    void arkakepcesabirsoldur() { kepcesol = false; }
    void arkakepcesabitsag() { kepcesag = true; }
    void arkakepcesabitsagdur() { kepcesag = false; }
    void bombirileriac() { bombirileri = true; }
    void bombirileriacdur() { bombirileri = false; }
    void bombirgeriac() { bombirgeri = true; }
    void bombirgeriacdur() { bombirgeri = false; }
    void bomikiileriac() { bomikiileri = true; }
    void bomikiileriacdur() { bomikiileri = false; }
    void bomikigeriac() { bomikigeri = true; }
    void bomikigeriacdur() { bomikigeri = false; }
    void bomkokac() { bombac = true; } // a second pair on Arrow2
    void bombacdur() { bombac = false; }
    void bomkokkapat() { bombkapat = true; }
    void bombkokkapatdur() { bombkapat = false; }
    void arkabomacs() { arkakovaac = true; }
    void arkabomacdur() { arkakovaac = false; }
    void arkabomkapat() { arkakovakapat = true; }
    void arkabomkapatdur() { arkakovakapat = false; }

    // One frame's step each.
    void RearliftupL();
    void RearliftdowenL();
    void RearliftupR();
    void RearliftdowenR();
    void Arrow0up();
    void Arrow0dowen();
    void Arrow5up();
    void Arrow5dowen();
    void Arrow1up();
    void Arrow1dowen();
    void Arrow2up();
    void Arrow2dowen();
    void Arrow3up();
    void Arrow3dowen();
    void Arrow4up();
    void Arrow4dowen();

    // Sliding parts.
    Ref<Transform> targetA_L, targetB_R, arrow0, arrow5;
    Vec3 forwardPos_L{0, 0, 0}, rearPos_L{0, 0, 0};
    Vec3 forwardPos_R{0, 0, 0}, rearPos_R{0, 0, 0};
    Vec3 forwardPos_Arrow{0, 0, 0}, rearPos_Arrow{0, 0, 0};
    Vec3 forwardPos_Arrow5{0, 0, 0}, rearPos_Arrow5{0, 0, 0};
    float speed = 0;            // units per second, both lifts
    float speedRear_Arron = 0;  // units per second, arrow0
    float speedRear_Arron5 = 0; // units per second, arrow5
    KeyCode KeyAB_L = KeyCode::None, KeyFOR_L = KeyCode::None, KeyBAK_L = KeyCode::None;
    KeyCode KeyAB_R = KeyCode::None, KeyFOR_R = KeyCode::None, KeyBAK_R = KeyCode::None;
    KeyCode KeyAB_Arrow = KeyCode::None, KeyFOR_Arrow = KeyCode::None, KeyBAK_Arrow = KeyCode::None;
    KeyCode KeyAB_Arrow5 = KeyCode::None, KeyFOR_Arrow5 = KeyCode::None,
            KeyBAK_Arrow5 = KeyCode::None;

    // Joints; angles in degrees, rates in degrees per second.
    Ref<Transform> Arrow1, Arrow2, Arrow3, Arrow4;
    KeyCode KeyAB_Arrow1 = KeyCode::None, KeyFOR_Arrow1 = KeyCode::None,
            KeyBAK_Arrow1 = KeyCode::None;
    KeyCode KeyAB_Arrow2 = KeyCode::None, KeyFOR_Arrow2 = KeyCode::None,
            KeyBAK_Arrow2 = KeyCode::None;
    KeyCode KeyAB_Arrow3 = KeyCode::None, KeyFOR_Arrow3 = KeyCode::None,
            KeyBAK_Arrow3 = KeyCode::None;
    KeyCode KeyAB_Arrow4 = KeyCode::None, KeyFOR_Arrow4 = KeyCode::None,
            KeyBAK_Arrow4 = KeyCode::None;
    float speedRear_Arrow1 = 0, speedRear_Arrow2 = 0, speedRear_Arrow3 = 0, speedRear_Arrow4 = 0;
    float minValue_Arrow1 = 0, maxValue_Arrow1 = 0;
    float minValue_Arrow2 = 0, maxValue_Arrow2 = 0;
    float minValue_Arrow3 = 0, maxValue_Arrow3 = 0;
    float minValue_Arrow4 = 0, maxValue_Arrow4 = 0;
    Vec3 myRotation_Arrow1{0, 0, 0}, myRotation_Arrow2{0, 0, 0}; // taken from the joints at start
    Vec3 myRotation_Arrow3{0, 0, 0}, myRotation_Arrow4{0, 0, 0};
    RotAxis_Arrow1 myRotAxis_Arrow1 = RotAxis_Arrow1::XAxis;
    RotAxis_Arrow2 myRotAxis_Arrow2 = RotAxis_Arrow2::XAxis;
    RotAxis_Arrow3 myRotAxis_Arrow3 = RotAxis_Arrow3::XAxis;
    RotAxis_Arrow4 myRotAxis_Arrow4 = RotAxis_Arrow4::XAxis;

    // Ram pairs; any may be left empty.
    Ref<Transform> Piston1F, Piston2F, Piston1G, Piston2G, Piston1B, Piston2B, Piston1C, Piston2C;
    Ref<Transform> Piston1D, Piston2D, Det1D, Det2D, Det1C, Det2C;

    Ref<AudioSource> audioF; // found on this object at start; the loader's working sound

    // Hold flags.
    bool solkaldir = false, solindir = false, sagkaldir = false, sagindir = false;
    bool kepceac = false, kepcekapat = false, kepcesol = false, kepcesag = false;
    bool bombirileri = false, bombirgeri = false, bomikiileri = false, bomikigeri = false;
    bool bombac = false, bombkapat = false, arkakovaac = false, arkakovakapat = false;

private:
    struct KeyGroup {
        KeyCode hold, forward, back;
        void (RearArron::*forwardStep)();
        void (RearArron::*backStep)();
    };
    std::array<KeyGroup, 8> keyGroups() const;
    void runButtons();
    void runKeys();
    void startWorkSound();
};

const EnumNames& enumNames(RearArron::RotAxis_Arrow1);
const EnumNames& enumNames(RearArron::RotAxis_Arrow2);
const EnumNames& enumNames(RearArron::RotAxis_Arrow3);
const EnumNames& enumNames(RearArron::RotAxis_Arrow4);

} // namespace jobsite::game
