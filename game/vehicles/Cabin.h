#pragma once
// A cab's two doors and two windows, each on its own key (the cab keeps its keys itself, not
// in the key table; the player may rebind them like the table's): a press swings the part open
// about its up axis, the next closes it, with the door sound either way.
#include "engine/input/KeyCode.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <memory>

namespace jobsite {
class AudioClip;
class AudioSource;
} // namespace jobsite

namespace jobsite::game {

class Cabin : public Behaviour {
public:
    void describe(Describe& d) override;
    void awake() override;
    void start() override;
    void update() override;

    Ref<Transform> Door_Left;
    Ref<Transform> Door_Right;
    Ref<Transform> Window_Left;
    Ref<Transform> Window_Right;
    KeyCode keyLeftDoor = KeyCode::None;
    KeyCode keyRightDoor = KeyCode::None;
    KeyCode keyLeftWindow = KeyCode::None;
    KeyCode keyRightWindow = KeyCode::None;
    float angelFB_LeftDoor = 0; // degrees open
    float angelFB_RightDoor = 0;
    float angelFB_LeftWindow = 0;
    float angelFB_RightWindow = 0;
    Quat tRotationLeft_Door = math::identity(); // target local rotations, taken at start
    Quat tRotationRight_Door = math::identity();
    Quat tRotationLeft_Window = math::identity();
    Quat tRotationRight_Window = math::identity();
    bool a = true; // left door closed
    bool b = true; // right door closed
    bool c = true; // left window closed
    bool d = true; // right window closed
    float smooth = 0.3f;
    Ref<AudioSource> sound_Door; // the source on this object, taken at start
    std::shared_ptr<AudioClip> doorS;

private:
    struct Part {
        Ref<Transform>& part;
        KeyCode key;
        float angle;
        Quat& target;
        bool& closed;
    };
};

} // namespace jobsite::game
