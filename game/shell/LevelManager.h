#pragma once
// A level group's mission record. The first to start registers as Instance, switches the
// level's control buttons on, and in a crane level starts handing its cargo to the controls.
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace jobsite::game {

class LevelManager : public Behaviour {
public:
    enum class LevelType { Forklift = 0, Crane = 1 };

    struct LevelManagement {
        Ref<SceneObject> controlButtonsUI; // switched on when the level starts
        // The crane cargo items of a mission with several; any behaviour until the crane
        // cargo type exists.
        std::vector<Ref<Behaviour>> craneMultiObjects;
        bool isCraneMultipleMission = false;
        int craneObjectCount = 0; // crane cargo still to deliver; lowered by each delivery
        int levelObjectID = 0;    // the cargo slot the hook buttons act on

        void describe(Describe& d);
    };

    // The registered manager; empty when none or when its object was destroyed.
    static Ref<LevelManager> Instance;

    LevelManagement levelManagement;
    LevelType levelType = LevelType::Forklift;

    void start() override;
    void LevelInitialize();
    // The cargo hand-over of a crane level.
    Sequence CraneProps();

    void describe(Describe& d) override;
};

const EnumNames& enumNames(LevelManager::LevelType);

} // namespace jobsite::game
