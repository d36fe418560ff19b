#pragma once
// A light shining along its object's +z. The brightest enabled directional light is the sun,
// the only one with a shadow map; up to kMaxLocalLights point and spot lights nearest the
// camera light each frame, without shadows.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace jobsite {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };
const EnumNames& enumNames(LightType);
const EnumNames& enumNames(LightShadows);

class Light : public Behaviour {
public:
    static constexpr int kMaxLocalLights = 16;

    LightType type = LightType::Directional;
    Color color{1, 0.96f, 0.88f, 1}; // sRGB
    float intensity = 1.0f;
    float range = 10.0f;     // metres; point and spot
    float spotAngle = 30.0f; // degrees, the full cone
    LightShadows shadows = LightShadows::Soft;

    ~Light() override;
    void describe(Describe& d) override;
    void onEnable() override;
    void onDisable() override;

    static const std::vector<Light*>& all();
};

} // namespace jobsite
