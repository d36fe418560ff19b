#pragma once
// A level group's mission record. The first to start registers as Instance, switches the
// level's control buttons on, and in a crane level starts handing its cargo to the controls.
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace jobsite::game {

class Props;

class LevelManager : public Behaviour {
public:
    enum class LevelType { Forklift = 0, Crane = 1 };

    struct LevelManagement {
        Ref<SceneObject> controlButtonsUI;         // switched on when the level starts
        std::vector<Ref<Props>> craneMultiObjects; // the crane cargo of a mission with several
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
    // The cargo hand-over of a crane level: 0.5 s of game time after the start, the mission's
    // cargo goes into the control bridge's first slots (two or three items, or the first active
    // cargo of a single mission).
    Sequence CraneProps();

    void describe(Describe& d) override;
};

const EnumNames& enumNames(LevelManager::LevelType);

} // namespace jobsite::game
