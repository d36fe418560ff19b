#pragma once
// A delivery trigger: a trigger volume that accepts one cargo in its lifetime. Cargo tagged
// "kargo", "kargo2" or "kargo3" counts up the level's shared count "sayi" against kargosayisi;
// crane cargo ("Cargo") counts the level manager's craneObjectCount down. Reaching the goal
// completes the level: a log line, the finish panel, and the next level's unlock flag.
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace jobsite::game {

class kargosistem : public Behaviour {
public:
    int kargosayisi = 0; // deliveries of tagged cargo that complete the level
    int sayi = 1;        // this trigger's copy of the stored "sayi"
    int crane = 0;
    Ref<SceneObject> finish; // the level's finish panel
    Ref<SceneObject> arackontrol;
    Ref<SceneObject> vinckontrol;
    bool isKargoReacehd = false; // set by the one accepted delivery

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

    // What a collider of `cargo` entering the volume does; the trigger event's work.
    void cargoEntered(SceneObject& cargo);

    void describe(Describe& d) override;

private:
    void countDelivery();
    void completeLevel();
};

} // namespace jobsite::game
