#pragma once
// The look of the world around the objects: sky gradient, ambient light and distance fog. One
// per scene; the first live one counts, and without one the defaults below apply. Colours sRGB.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace jobsite {

class RenderSettings : public Behaviour {
public:
    Color skyTopColor{0.30f, 0.52f, 0.85f, 1};
    Color skyHorizonColor{0.80f, 0.87f, 0.94f, 1};
    Color groundColor{0.42f, 0.40f, 0.36f, 1}; // below the horizon, and ambient from below
    float ambientIntensity = 1.0f;
    bool fog = true;
    Color fogColor{0.80f, 0.87f, 0.94f, 1};
    float fogStartDistance = 40.0f; // metres
    float fogEndDistance = 450.0f;  // metres; fully fogged beyond

    ~RenderSettings() override;
    void describe(Describe& d) override;
    void onEnable() override;
    void onDisable() override;

    // The settings in force: the first live component, or the defaults.
    static const RenderSettings& current();
};

} // namespace jobsite
