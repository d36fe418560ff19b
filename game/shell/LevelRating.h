#pragma once
// How well a level was done: the run's time from the level's start against its par, and the
// care taken on the way. Cargo that falls (dropped from the hook, knocked off a deck), a lift
// with the load moment indicator in the red, a machine brought back by recovery and a machine
// driven through a red light are care faults. It also names the level's delivery zones to the
// town's traffic, which keeps its cars off lanes through them. The first rating to start claims
// Instance; the delivery trigger that completes the level asks it for the run, stores the best, and
// has it shown on the finish panel.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace jobsite {
class RigidBody;
class UIText;
} // namespace jobsite

namespace jobsite::game {

class LoadMomentIndicator;
class MachineRecovery;
class TrafficSystem;

enum class CareFault { CargoDropped, LiftInRed, MachineRecovered, RedLightRun };

// What a fault costs, in the player's words ("a load was dropped").
std::string describeFault(CareFault fault);

// Stars for a run, 1 to 3: three for a careful run inside par; a time over par costs one and
// over twice par two; any care fault costs one. A par of 0 or less rates by care alone.
int starsFor(double seconds, float parSeconds, const std::vector<CareFault>& faults);
// A run's time as stored: tenths of a second, rounded, at least 1 (0 reads as "no best yet").
int tenthsOf(double seconds);
// "1:23.4" for 834 tenths.
std::string formatTenths(int tenths);
// Three stars, `stars` of them filled: "★★☆" for 2.
std::string starRow(int stars);

struct LevelRun {
    int stars = 0;
    int tenths = 0;
    std::vector<CareFault> faults; // each kind once, in the order first seen
};

class LevelRating : public Behaviour {
public:
    static Ref<LevelRating> Instance;

    float parSeconds = 0;   // the level's par, seconds of game time
    bool watchDrops = true; // off where cargo is tipped on purpose (a loader's skip)
    float dropSpeed = 4;    // m/s downward that counts as a fall (about 0.8 m of free fall)
    Ref<UIText> starsText;  // on the finish panel
    Ref<UIText> timeText;
    Ref<UIText> noteText; // what cost a star, or that the run was a new best

    // Read-outs.
    float seconds = 0; // game time since the level started, frozen at the finish
    int drops = 0;
    int redLifts = 0;
    int recoveries = 0;
    int redLights = 0; // machines driven through red at the town's crossings

    void describe(Describe& d) override;
    void start() override;
    void fixedUpdate() override;
    void update() override;

    // The run as it stands, and the clock stopped; a second call gives the same run.
    LevelRun finishRun();
    // Fills the finish panel's rating lines; `best` is the stored best before this run (0 none).
    void show(const LevelRun& run, int best);

    std::vector<CareFault> faults() const;

private:
    struct Watched {
        Ref<RigidBody> body;
        bool fell = false;
    };
    std::vector<Watched> watched_;
    std::vector<Ref<LoadMomentIndicator>> indicators_;
    Ref<MachineRecovery> recovery_;
    Ref<TrafficSystem> traffic_;
    int redLightsAtStart_ = 0;
    int recoveriesAtStart_ = 0;
    bool wasRed_ = false;
    bool finished_ = false;
    double clock_ = 0; // seconds; double so a long level does not lose frames
    std::vector<CareFault> order_;
    void note(CareFault fault);
};

} // namespace jobsite::game
