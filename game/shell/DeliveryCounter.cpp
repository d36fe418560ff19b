/*
 * Rewrites the HUD text every frame from the first delivery zone found, and leaves it untouched
 * while there is none.
 */
#include "game/shell/DeliveryCounter.h"

#include "engine/scene/SceneManager.h"
#include "engine/store/Settings.h"
#include "engine/ui/UIText.h"
#include "game/shell/LevelManager.h"
#include "game/shell/kargosistem.h"

#include <algorithm>

namespace jobsite::game {

void DeliveryCounter::describe(Describe& d) {
    d.field("text", text);
}

// Clamping keeps a count beyond the goal presentable: 3 of 2 reads "Delivered 2 of 2". The goal
// must not be negative, as std::clamp requires.
std::string DeliveryCounter::caption(int delivered, int goal) {
    return "Delivered " + std::to_string(std::clamp(delivered, 0, goal)) + " of " +
           std::to_string(goal);
}

void DeliveryCounter::update() {
    if (!zone_) {
        zone_ = findFirst<kargosistem>(); // once: the level's zones stay for the scene
    }
    const kargosistem* zone = zone_.get();
    if (!zone) {
        return;
    }
    const int goal = zone->kargosayisi;
    int delivered = Settings::getInt("sayi", 0);
    if (const LevelManager* manager = LevelManager::Instance.get();
        manager && manager->levelType == LevelManager::LevelType::Crane) {
        // craneObjectCount counts down: with a goal of 3 and 1 left, 2 are delivered.
        delivered = goal - manager->levelManagement.craneObjectCount;
    }
    text->text = caption(delivered, goal);
}

} // namespace jobsite::game
