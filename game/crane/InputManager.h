#pragma once
// The scene's on-screen control bridge: every control button of the working machines calls one
// of its handlers, which forwards exactly one call to the crane, the loader's front arm, the
// car-physics vehicle or the crane cargo. It holds no machine logic. A handler for a machine
// the scene lacks throws MissingReference (logged); scenes offer only their machines' buttons.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace jobsite {
class SceneObject;
}

namespace jobsite::game {

class CarPhysicsVehicle;
class CraneController;
class FrontArrowButtons;
class Props;

class InputManager : public Behaviour {
public:
    static constexpr float kWorkPitch = 0.4f; // vehicle's minimum engine pitch while working
    static constexpr float kIdlePitch = 0.278f;

    // The registered bridge: the first to start; empty once its object is gone.
    static Ref<InputManager> Instance;

    // Found once before the first frame; empty when the scene has no such machine.
    Ref<CarPhysicsVehicle> drivoVehicle;
    Ref<FrontArrowButtons> frontArrow;
    Ref<CraneController> craneController;
    std::vector<Ref<Props>> propsScript; // slot n holds the cargo whose itemID is n
    Ref<SceneObject> craneConnetBtn;     // shown and hidden by the cargo items

    void describe(Describe& d) override;
    void start() override;

    // Loader front arm.
    void UpButton();
    void UpButtonStop();
    void DownButton();
    void DownButtonStop();
    void BucketUp();
    void BucketUpStop();
    void BucketDown();
    void BucketDownStop();
    // Car-physics vehicle.
    void WorkSound();
    void WorkSoundStop();
    // Crane.
    void HookStart();
    void HookPark();
    void LeftMovement();
    void LeftMovementStop();
    void RightMovement();
    void RightMovementStop();
    void ArmUp();
    void ArmUpStop();
    void ArmDown();
    void ArmDownStop();
    void FootOpen();
    void FootOpenStop();
    void FootClose();
    void FootCloseStop();
    void FootBigOpen();
    void FootBigOpenStop();
    void FootShortOpen();
    void FootShortOpenStop();
    void RopeOpen();
    void RopeOpenStop();
    void RopeClose();
    void RopeCloseStop();
    void RopeArmOpen();
    void RopeArmOpenStop();
    void RopeArmShort();
    void RopeArmShortStop();
    // Crane cargo: connect hooks the cargo in the slot of the level's current cargo number;
    // disconnect lets go of the cargo that hangs on the hook (that slot's when none does).
    void CraneConnectBtn();
    void CraneDisconnectBtn();

private:
    // The cargo of the current slot, or null with a log line saying why.
    Props* currentCargo(const char* handler);
};

} // namespace jobsite::game
