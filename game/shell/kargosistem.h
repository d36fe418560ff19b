#pragma once
// A delivery trigger: a trigger volume that accepts one cargo in its lifetime. Cargo tagged
// "kargo", "kargo2" or "kargo3" counts up the level's shared count "sayi" against kargosayisi;
// crane cargo ("Cargo") counts the level manager's craneObjectCount down once it is set down
// inside the volume: off the hook and at rest on the ground or a deck, never while it swings
// through, and a container (ContainerLoad) only with all its loads in it. Tagged cargo that
// comes in riding in a loader's bucket counts the same way, once it lies at rest in the volume
// out of the bucket, never while the raised bucket holds it over the zone. Reaching the goal
// completes the level: a log line, the finish panel, and the next level's unlock flag.
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

#include <vector>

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
    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // What a collider of `cargo` entering the volume does; the trigger event's work. Crane
    // cargo, and tagged cargo in a bucket, is only noted here, and counted by the physics step
    // that finds it set down.
    void cargoEntered(SceneObject& cargo);

    void describe(Describe& d) override;

private:
    // Cargo inside the volume, waiting to be set down.
    struct Waiting {
        Ref<SceneObject> cargo;
        int colliders = 0; // of its colliders inside the volume
        float still = 0;   // seconds it has lain let go of and at rest
        bool crane = true; // crane cargo; else tagged cargo that came in a bucket
    };
    void wait(SceneObject& cargo, bool crane);
    void tagDelivered(SceneObject& cargo);
    void countDelivery();
    void craneDelivered(SceneObject& cargo);
    void completeLevel();

    std::vector<Waiting> waiting_;
};

} // namespace jobsite::game
