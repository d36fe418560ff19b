#pragma once
// The eye a frame is drawn from: it looks along its object's +z with +y up. Of the enabled
// cameras on active objects, the one with the highest depth draws (the first on a tie).
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace jobsite {

enum class CameraClear { Skybox, SolidColor };
const EnumNames& enumNames(CameraClear);

class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;    // degrees, vertical
    float nearClipPlane = 0.3f;   // metres
    float farClipPlane = 1000.0f; // metres
    float depth = 0.0f;
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1}; // with SolidColor
    // Metres, world space: where the eye is drawn from beside its object's place (a shake).
    // Only the picture moves; the transform that game logic reads stays where it is.
    Vec3 viewOffset{0, 0, 0};

    ~Camera() override;
    void describe(Describe& d) override;
    void onEnable() override;
    void onDisable() override;

    // World (left-handed) to OpenGL eye space (right-handed, looking down -z): the one place
    // the frames meet. Scale on the camera's object is ignored.
    Mat4 viewMatrix() const;
    // OpenGL clip space, depth -1..1; aspect is width over height.
    Mat4 projectionMatrix(float aspect) const;
    // Pixel position (origin bottom-left) of a world point in a viewport of `viewportPx`, and
    // its distance in front of the camera along forward (negative: behind).
    Vec3 worldToScreenPoint(Vec3 world, Vec2 viewportPx) const;

    // The camera that draws now, or null.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();
};

} // namespace jobsite
