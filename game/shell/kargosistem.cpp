#include "game/shell/kargosistem.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Settings.h"
#include "game/crane/SlungCargo.h"
#include "game/loader/BucketScoop.h"
#include "game/shell/ContainerLoad.h"
#include "game/shell/LevelKeys.h"
#include "game/shell/LevelManager.h"
#include "game/shell/LevelRating.h"

#include <glm/geometric.hpp>

namespace jobsite::game {

namespace {
// A load set down counts once it has lain this still this long: a load swinging through the
// zone or bouncing as it lands does not.
constexpr float kRestSpeed = 0.15f; // m/s
constexpr float kRestTurn = 0.3f;   // rad/s
constexpr float kSetDownSeconds = 0.4f;

bool onTheHook(const SceneObject& cargo) {
    const auto* slung = cargo.getComponent<SlungCargo>();
    return slung && slung->jointCount() > 0;
}

bool tagged(const SceneObject& cargo) {
    return cargo.compareTag("kargo") || cargo.compareTag("kargo2") || cargo.compareTag("kargo3");
}

// A container lifted with its loads in it is delivered only with all of them still inside.
bool holdsItsLoads(const SceneObject& cargo) {
    const auto* load = cargo.getComponent<ContainerLoad>();
    return !load || load->full();
}
} // namespace

void kargosistem::start() {
    Settings::deleteKey("sayi");
    sayi = Settings::getInt("sayi", 0);
}

void kargosistem::update() {
    sayi = Settings::getInt("sayi", 0);
}

void kargosistem::onTriggerEnter(Collider& other) {
    cargoEntered(other.object());
}

void kargosistem::onTriggerExit(Collider& other) {
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
        if (it->cargo.get() == &other.object()) {
            if (--it->colliders <= 0) {
                waiting_.erase(it);
            }
            return;
        }
    }
}

void kargosistem::fixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    for (std::size_t i = 0; i < waiting_.size() && !isKargoReacehd; ++i) {
        Waiting& load = waiting_[i];
        SceneObject* cargo = load.cargo.get();
        if (!cargo) {
            continue;
        }
        const bool held = load.crane ? onTheHook(*cargo) : BucketScoop::inAnyBucket(*cargo);
        const RigidBody* body = cargo->getComponent<RigidBody>();
        const bool resting = !held && holdsItsLoads(*cargo) &&
                             (!body || (glm::length(body->velocity()) < kRestSpeed &&
                                        glm::length(body->angularVelocity()) < kRestTurn));
        load.still = resting ? load.still + dt : 0;
        if (load.still >= kSetDownSeconds) {
            if (load.crane) {
                craneDelivered(*cargo);
            } else {
                tagDelivered(*cargo);
            }
        }
    }
    std::erase_if(waiting_, [](const Waiting& w) { return !w.cargo; });
}

void kargosistem::cargoEntered(SceneObject& cargo) {
    if (isKargoReacehd) {
        return;
    }
    if (tagged(cargo)) {
        // Pushed or towed in, it counts as it comes; in a bucket's mouth (it may be bouncing
        // in a bucket driven over rough ground), once it lies at rest out of the bucket.
        if (BucketScoop::inAnyMouth(cargo)) {
            wait(cargo, false);
        } else {
            tagDelivered(cargo);
        }
    } else if (cargo.compareTag("Cargo")) {
        wait(cargo, true);
    }
}

void kargosistem::wait(SceneObject& cargo, bool crane) {
    for (Waiting& load : waiting_) {
        if (load.cargo.get() == &cargo) {
            ++load.colliders;
            return;
        }
    }
    waiting_.push_back({Ref<SceneObject>(&cargo), 1, 0, crane});
}

void kargosistem::tagDelivered(SceneObject& cargo) {
    waiting_.clear();
    countDelivery();
    if (cargo.compareTag("kargo3")) {
        // A kargo3 stays in its zone unless it is the one that completes the level.
        if (sayi >= kargosayisi) {
            destroy(cargo);
            completeLevel();
        }
        return;
    }
    destroy(cargo);
    if (sayi >= kargosayisi) {
        completeLevel();
    }
}

void kargosistem::craneDelivered(SceneObject& cargo) {
    isKargoReacehd = true;
    waiting_.clear();
    int& left = LevelManager::Instance->levelManagement.craneObjectCount;
    left -= 1;
    destroy(cargo);
    if (left <= 0) {
        completeLevel();
    }
}

void kargosistem::countDelivery() {
    isKargoReacehd = true;
    // The stored count, not this trigger's copy of it from the last frame: two deliveries at
    // different triggers in one physics step would otherwise both count from the same value.
    sayi = Settings::getInt("sayi", 0) + 1;
    Settings::setInt("sayi", sayi);
    Settings::save();
    logLine("Kargo Bırakıldı" + std::to_string(sayi));
}

void kargosistem::completeLevel() {
    logLine("Level Tamamlandı");
    finish->setActive(true);
    // On a desktop the orbit camera holds the pointer; the finish panel's buttons need it.
    Input::setCursorLocked(false);
    Input::setCursorVisible(true);
    const int level = Settings::getInt("LevelAc", 0);
    LevelRating* rating = LevelRating::Instance.get();
    const LevelRun run = rating ? rating->finishRun() : LevelRun{};
    int bestBefore = 0;

    // The completion's progress writes, all of them here: the next level's unlock, the
    // completed mark, and the run's stars and best time. They land together: a kill between
    // them would leave the next level open and this one unticked.
    {
        SettingsTransaction completion;
        for (int n = 1; n < kLevelCount; ++n) {
            if (level == n) {
                Settings::setInt(levelDurumuKey(n + 1), 1);
            }
        }
        if (level >= 1 && level <= kLevelCount) {
            // For the grid's completed marks, which the unlock of the next level cannot give: a
            // skip unlocks too, and the last level unlocks nothing.
            Settings::setInt(levelCompletedKey(level), 1);
            if (rating) {
                // Only ever better: more stars, a shorter time, each on its own.
                if (run.stars > Settings::getInt(levelStarsKey(level), 0)) {
                    Settings::setInt(levelStarsKey(level), run.stars);
                }
                bestBefore = Settings::getInt(levelBestKey(level), 0);
                if (bestBefore <= 0 || run.tenths < bestBefore) {
                    Settings::setInt(levelBestKey(level), run.tenths);
                }
            }
        }
    }

    if (rating) {
        rating->show(run, bestBefore);
    }
}

void kargosistem::describe(Describe& d) {
    d.field("kargosayisi", kargosayisi);
    d.field("sayi", sayi);
    d.field("crane", crane);
    d.field("finish", finish);
    d.field("arackontrol", arackontrol);
    d.field("vinckontrol", vinckontrol);
    d.field("isKargoReacehd", isKargoReacehd);
}

} // namespace jobsite::game
