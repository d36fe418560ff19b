#pragma once
// Machines and cargo that meet something hard answer it: a knock whose loudness follows the
// blow, played where it happened, and a scuff on the wall where a machine hit one. Bodies are
// watched from outside, by the speed they lose in one physics step, so no machine carries
// anything for it; a body set somewhere else (recovered, moved by a script) is no blow.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace jobsite {
class AudioClip;
class AudioSource;
class Camera;
class RigidBody;
class Transform;
} // namespace jobsite

namespace jobsite::game {

class KnockWatch : public Behaviour {
public:
    Ref<AudioSource> source; // moved to each knock and played there
    std::shared_ptr<AudioClip> machineKnock;
    std::shared_ptr<AudioClip> cargoKnock;
    std::vector<Ref<Transform>> marks; // scuffs, the oldest reused first
    std::vector<std::string> cargoTags{"kargo", "kargo2", "kargo3", "Cargo"};
    float minBlow = 1.2f;    // m/s lost in one step that counts as a knock
    float fullBlow = 8;      // m/s lost at which a knock sounds at full volume
    float markBlow = 2.5f;   // m/s lost from which a machine leaves a scuff on what it hit
    float quietAfter = 0.4f; // seconds a body knocks no more after a knock
    float shake = 0.12f;     // metres the orbit view shakes at a full blow
    float shakeSeconds = 0.4f;
    int knocks = 0;       // read-only: knocks since the scene began
    float lastVolume = 0; // read-only: the last knock's volume, 0 to 1

    // The volume of a knock of `blow` m/s: nothing below minBlow, rising to 1 at fullBlow.
    float volumeFor(float blow) const;

    void describe(Describe& d) override;
    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;

private:
    struct Watched {
        Ref<RigidBody> body;
        bool machine = false;
        Vec3 velocity{0};
        Vec3 position{0};
        float quietFor = 0;
    };
    void refresh();
    void knock(Watched& w, Vec3 before, float blow);
    void scuff(const Watched& w, Vec3 before);

    std::vector<Watched> watched_;
    float shakeLeft_ = 0;   // seconds
    float shakeAmount_ = 0; // metres
    Camera* shaken_ = nullptr;
    float refreshIn_ = 0;
    std::size_t nextMark_ = 0;
};

} // namespace jobsite::game
