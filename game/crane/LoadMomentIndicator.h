#pragma once
// The crane's load moment indicator: each frame it weighs what hangs on the hook (the bodies
// fixed to the hook block), measures the working radius and the boom, looks up the rated
// capacity in the load chart for the outrigger state and works out the share used. It only
// advises: amber from amberPercent, red and the warning tone from redPercent; the crane's
// controls are never held back.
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
    Ref<Transform> slewAxis;          // the turntable: the radius is measured from its axis
    Ref<Transform> boomFoot;          // the boom's pivot
    Ref<Transform> boomHead;
    Ref<RigidBody> hookBody;
    Ref<AudioSource> warningSound; // loops while red
    float amberPercent = 90;
    float redPercent = 100;

    // Read-outs, written after each frame.
    float load = 0;       // kg hanging on the hook, the hook block not counted
    float radius = 0;     // m, horizontal, slewing axis to hook
    float boomLength = 0; // m, pivot to head
    float boomAngle = 0;  // degrees above the horizontal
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
    // Mass of the bodies fixed straight to `hook`.
    static float hangingMass(const RigidBody& hook);

    const LoadChart& loadChart() const { return chart_; }
    void setLoadChart(LoadChart chart) { chart_ = std::move(chart); }

private:
    LoadChart chart_;
};

} // namespace jobsite::game
