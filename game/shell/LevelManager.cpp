/*
 * Registers the first manager to start, switches control buttons on and, for a crane level, runs a
 * delayed sequence that copies cargo pointers into the InputManager's slots. The level type and
 * the mission data are both read through Instance, so of a second manager's own settings only its
 * control buttons take effect.
 */
#include "game/shell/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Settings.h"
#include "game/crane/InputManager.h"
#include "game/crane/Props.h"

#include <string>

namespace jobsite::game {

Ref<LevelManager> LevelManager::Instance;

const EnumNames& enumNames(LevelManager::LevelType) {
    // The numbers must match the values of LevelType.
    static const EnumNames names{{"Forklift", 0}, {"Crane", 1}};
    return names;
}

void LevelManager::LevelManagement::describe(Describe& d) {
    d.field("controlButtonsUI", controlButtonsUI);
    d.field("craneMultiObjects", craneMultiObjects);
    d.field("isCraneMultipleMission", isCraneMultipleMission);
    d.field("craneObjectCount", craneObjectCount);
    d.field("levelObjectID", levelObjectID);
}

void LevelManager::start() {
    if (!Instance) {
        Instance = this;
    }
    levelManagement.controlButtonsUI->setActive(true);
    Settings::setInt("New System", 1);
    LevelInitialize();
}

void LevelManager::LevelInitialize() {
    // The registered manager decides, even when this one came second.
    if (Instance->levelType == LevelType::Crane) {
        startSequence(CraneProps(), "CraneProps");
    }
}

Sequence LevelManager::CraneProps() {
    co_await waitForSeconds(0.5f);
    LevelManagement& m = Instance->levelManagement;
    InputManager& bridge = *InputManager::Instance;
    std::vector<Props*> items;
    if (m.isCraneMultipleMission) {
        // Only missions of two or three items are handed over.
        const std::size_t n = m.craneMultiObjects.size();
        if (n == 2 || n == 3) {
            for (const Ref<Props>& item : m.craneMultiObjects) {
                items.push_back(item.get());
            }
        }
    } else {
        items.push_back(findFirst<Props>());
    }
    // With two slots and three items, the third is logged and dropped, so the copy below cannot
    // write past the slots.
    if (items.size() > bridge.propsScript.size()) {
        logLine(bridge.object().path() + "#InputManager.propsScript: " +
                std::to_string(bridge.propsScript.size()) + " slots for " +
                std::to_string(items.size()) + " cargo items; the rest cannot be hooked");
        items.resize(bridge.propsScript.size());
    }
    // Slots beyond the last item keep what they held. With no items, as for a multiple mission
    // listing four, nothing is written at all.
    for (std::size_t i = 0; i < items.size(); ++i) {
        bridge.propsScript[i] = items[i];
    }
}

void LevelManager::describe(Describe& d) {
    d.field("levelManagement", levelManagement);
    d.field("levelType", levelType);
}

} // namespace jobsite::game
