#include "game/shell/LevelManager.h"

#include "engine/store/Settings.h"

namespace jobsite::game {

Ref<LevelManager> LevelManager::Instance;

const EnumNames& enumNames(LevelManager::LevelType) {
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
    // The cargo items go into the control bridge's slots here once the bridge exists; until
    // then a crane level's cargo is counted by its delivery triggers alone.
}

void LevelManager::describe(Describe& d) {
    d.field("levelManagement", levelManagement);
    d.field("levelType", levelType);
}

} // namespace jobsite::game
