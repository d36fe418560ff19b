#include "game/shell/kargosistem.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Settings.h"
#include "game/crane/SlungCargo.h"
#include "game/shell/ContainerLoad.h"
#include "game/shell/LevelKeys.h"
#include "game/shell/LevelManager.h"
#include "game/shell/LevelRating.h"

#include <glm/geometric.hpp>

namespace jobsite::game {

namespace {
// A crane load counts once it has lain this still this long: a load swinging through the zone
// or bouncing as it lands does not.
constexpr float kRestSpeed = 0.15f; // m/s
constexpr float kRestTurn = 0.3f;   // rad/s
constexpr float kSetDownSeconds = 0.4f;

bool onTheHook(const SceneObject& cargo) {
    const auto* slung = cargo.getComponent<SlungCargo>();
    return slung && slung->jointCount() > 0;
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
    for (auto it = craneLoads_.begin(); it != craneLoads_.end(); ++it) {
        if (it->cargo.get() == &other.object()) {
            if (--it->colliders <= 0) {
                craneLoads_.erase(it);
            }
            return;
        }
    }
}

void kargosistem::fixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    for (std::size_t i = 0; i < craneLoads_.size() && !isKargoReacehd; ++i) {
        CraneLoad& load = craneLoads_[i];
        SceneObject* cargo = load.cargo.get();
        if (!cargo) {
            continue;
        }
        const RigidBody* body = cargo->getComponent<RigidBody>();
        const bool resting = !onTheHook(*cargo) && holdsItsLoads(*cargo) &&
                             (!body || (glm::length(body->velocity()) < kRestSpeed &&
                                        glm::length(body->angularVelocity()) < kRestTurn));
        load.still = resting ? load.still + dt : 0;
        if (load.still >= kSetDownSeconds) {
            craneDelivered(*cargo);
        }
    }
    std::erase_if(craneLoads_, [](const CraneLoad& l) { return !l.cargo; });
}

void kargosistem::cargoEntered(SceneObject& cargo) {
    if (isKargoReacehd) {
        return;
    }
    if (cargo.compareTag("kargo") || cargo.compareTag("kargo2")) {
        countDelivery();
        destroy(cargo);
        if (sayi >= kargosayisi) {
            completeLevel();
        }
    } else if (cargo.compareTag("kargo3")) {
        countDelivery();
        // A kargo3 stays in its zone unless it is the one that completes the level.
        if (sayi >= kargosayisi) {
            destroy(cargo);
            completeLevel();
        }
    } else if (cargo.compareTag("Cargo")) {
        for (CraneLoad& load : craneLoads_) {
            if (load.cargo.get() == &cargo) {
                ++load.colliders;
                return;
            }
        }
        craneLoads_.push_back({Ref<SceneObject>(&cargo), 1, 0});
    }
}

void kargosistem::craneDelivered(SceneObject& cargo) {
    isKargoReacehd = true;
    craneLoads_.clear();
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
