#pragma once
// A teaching level's hints: one short line at a time about the next control, stepped on by
// the player doing what it asks (each hint may name a step: the engine started, the trailer
// coupled, the hook released...) or, for a hint that asks nothing, by its button. The button
// on a hint that asks something only puts the panel away until it is done, so a hint never
// comes up before the player has done what the one before asked. Once the last has been read
// or done, the hints are never shown again for that level. While one of `waitFor` is up (the
// help the player opened) the panel steps aside and comes back after.
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIText.h"

#include <string>
#include <vector>

namespace jobsite {
class RigidBody;
} // namespace jobsite

namespace jobsite::game {

class AsansorSistemi;
class BucketScoop;
class CraneController;
class Props;
class Trailer;
class WheelDrive;
class kargosistem;

// What a hint waits for besides its OK button.
enum class HintStep {
    Ok,           // the button only
    Engine,       // a machine's engine runs
    Drive,        // the driven machine moves
    Coupled,      // a trailer is coupled
    Outriggers,   // a crane truck stands on its outriggers: beams out and legs down
    CranePower,   // a crane is powered
    HookReleased, // a crane's hook is released
    Connected,    // a load hangs on the hook
    Delivered,    // one more load delivered than when the hint came up
    CraneEngine,  // a crane truck's engine runs (the truck has been handed over)
    TruckEngine,  // a truck's engine runs (the crane has been handed over)
    InReach,      // a truck's coupling point is under a trailer's kingpin (the sign is lit)
    OnLift,       // a machine is on a lift's platform (its call control is lit) or riding it
    LiftUp,       // a lift has arrived at its top stop
    Scooped,      // a loose box lies in a loader's bucket
    Lifted,       // a box in a bucket is half a metre higher than when the hint came up
    EnginesOff,   // no machine's engine runs
    OnMark,       // a machine stands still on the level's mark (its set-up pad)
};
const EnumNames& enumNames(HintStep);

class LevelHint : public Behaviour {
public:
    std::string doneKey; // store key set to 1 when the player has gone through the hints
    std::vector<std::string> hints;
    std::vector<HintStep> steps; // by hint; missing ones are Ok
    Ref<SceneObject> panel;
    Ref<UIText> text;
    std::vector<Ref<SceneObject>> waitFor;
    Ref<Transform> mark; // where a machine is to stop, for OnMark

    void start() override;
    void update() override;
    // The panel's button: the next hint (or away for good after the last) on a hint that asks
    // nothing; on one that asks something, the panel away until it is done.
    void Next();
    void describe(Describe& d) override;

    int shown() const { return current; }
    // Whether the play scene shows the player having done the shown hint's step.
    bool stepDone() const;

private:
    // What the shown hint's step looks at, found once as the hint comes up: the scene's
    // machines and loads do not come and go while a level is played.
    struct Watch {
        HintStep step = HintStep::Ok;
        std::vector<Ref<WheelDrive>> drives;
        std::vector<Ref<Trailer>> trailers;
        std::vector<Ref<CraneController>> cranes;
        std::vector<Ref<Props>> props;
        std::vector<Ref<kargosistem>> zones;
        std::vector<Ref<AsansorSistemi>> lifts;
        std::vector<Ref<BucketScoop>> scoops;
        std::vector<Ref<RigidBody>> loads; // loose boxes a bucket can take
        std::vector<float> loadHeights;    // each load's height as the hint came up
        int delivered = 0;                 // zones filled as the hint came up
    };
    HintStep stepOf(int hint) const;
    void watch(HintStep step);
    void advance();
    void finish();

    int current = 0;
    bool open_ = false;    // hints left to read
    bool putAway_ = false; // the shown hint's panel put away until its step is done
    Watch watch_;
};

} // namespace jobsite::game
