#pragma once
// The crane's load moment indicator: each frame it weighs what hangs from the boom (the
// released hook block and the bodies fixed to it), measures the working radius, the boom and
// which way it is slewed, looks up the rated capacity in the load chart for the outrigger
// state and the slew sector and works out the share used. It only advises: amber from
// amberPercent, red and the warning tone from redPercent; the crane's controls are never held
// back.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/crane/LoadChart.h"

#include <string>
#include <utility>

namespace jobsite {
class AudioSource;
class RigidBody;
class Transform;
} // namespace jobsite

namespace jobsite::game {

class CraneController;

enum class LoadMomentLevel { Green, Amber, Red };
const EnumNames& enumNames(LoadMomentLevel);

class LoadMomentIndicator : public Behaviour {
public:
    std::string chart = "load_chart"; // text asset with the rated capacities
    Ref<CraneController> crane;       // its outrigger corners tell whether they are set
    Ref<Transform> slewAxis; // the turntable: the radius is measured from its axis, the slew
                             // from its parent's forward (the world's when it has none)
    Ref<Transform> boomFoot; // the boom's pivot
    Ref<Transform> boomHead;
    Ref<RigidBody> hookBody;
    Ref<AudioSource> warningSound; // loops while red
    float amberPercent = 90;
    float redPercent = 100;

    // Read-outs, written after each frame.
    float load = 0;       // kg: the released hook block and what hangs on it; 0 while parked
    float radius = 0;     // m, horizontal, slewing axis to hook
    float boomLength = 0; // m, pivot to head
    float boomAngle = 0;  // degrees above the horizontal
    float slew = 0;       // degrees from straight ahead, clockwise seen from above, -180..180
    std::string sector;   // the chart's sector rating it: "front", "side", "rear"
    float capacity = 0;   // kg, from the chart
    float percent = 0;    // load over capacity; kMaxPercent when nothing is rated there
    bool outriggersSet = false;
    LoadMomentLevel level = LoadMomentLevel::Green;

    static constexpr float kMaxPercent = 999;

    void describe(Describe& d) override;
    void awake() override;
    void lateUpdate() override;

    // The share of `cap` that `kg` takes, in percent, capped at kMaxPercent.
    static float percentOf(float kg, float cap);
    LoadMomentLevel levelOf(float pct) const;
    // All four beams fully out and all four legs fully down.
    static bool outriggersFullySet(const CraneController& crane);
    // kg from the boom: a released (dynamic) hook block and the bodies fixed to it.
    static float hookLoad(RigidBody& hook);

    const LoadChart& loadChart() const { return chart_; }
    void setLoadChart(LoadChart chart) { chart_ = std::move(chart); }

private:
    LoadChart chart_;
};

} // namespace jobsite::game
