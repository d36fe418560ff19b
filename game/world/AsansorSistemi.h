#pragma once
// The town's elevator: a platform that travels straight between a bottom and a top stop. A
// machine tagged "Asansor" driving onto the platform lights the call control; pressing it
// sends the platform to the other stop with both doors shut, and the arrival level's door
// opens; the ride sound plays from the press to the arrival. The ride's state lives in the settings
// store ("asansoriniyor", "asansorcikiyor"), shared by every elevator of a scene and cleared before
// its first frame.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace jobsite {
class AudioSource;
class SceneObject;
} // namespace jobsite

namespace jobsite::game {

class AsansorSistemi : public Behaviour {
public:
    static constexpr float kStep = 0.018f; // metres a frame, whatever the frame's length
    static constexpr const char* kGoingDown = "asansoriniyor";
    static constexpr const char* kGoingUp = "asansorcikiyor";

    Ref<SceneObject> AsansorIcKapi;   // inner door, at the top; shown = closed
    Ref<SceneObject> AsansorDisKapi;  // outer door, at the bottom; shown = closed
    Ref<SceneObject> AsansorPasif;    // the call control, idle
    Ref<SceneObject> AsansorAktif;    // the call control, ready to be pressed
    float AsansorCikmaYuksekligi = 0; // world height of the top stop
    float AsansorInmeYuksekligi = 0;  // world height of the bottom stop
    Ref<AudioSource> AsansorSesi;     // the ride sound
    Ref<SceneObject> downPanel;       // shown before the first frame

    void describe(Describe& d) override;
    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

    // The call control's action: a ride down from the top, a ride up from the bottom; between
    // the stops it only puts the control back to idle.
    void AsansorAktifButon();

private:
    void showDoors();
    void stopSound();
    void startRide(const char* key);
};

} // namespace jobsite::game
