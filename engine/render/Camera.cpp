/*
 * Turns a camera's settings and transform into view and projection matrices, and maps world points
 * to pixels through both. Enabling a camera puts it in a shared RenderList, from which the main
 * camera is picked by depth.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderList.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace jobsite {

const EnumNames& enumNames(CameraClear) {
    static const EnumNames names{{"Skybox", 0}, {"SolidColor", 1}};
    return names;
}

Camera::~Camera() {
    // Removed here too, so the list keeps no dangling pointer if onDisable did not run.
    RenderList<Camera>::remove(this);
}

void Camera::describe(Describe& d) {
    d.field("fieldOfView", fieldOfView);
    d.field("nearClipPlane", nearClipPlane);
    d.field("farClipPlane", farClipPlane);
    d.field("depth", depth);
    d.field("clearFlags", clearFlags);
    d.field("backgroundColor", backgroundColor);
}

void Camera::onEnable() {
    RenderList<Camera>::add(this);
}

void Camera::onDisable() {
    RenderList<Camera>::remove(this);
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // Built without the object's scale, which would otherwise stretch the view.
    Mat4 pose = glm::translate(Mat4(1.0f), t.drawnPosition() + viewOffset) *
                glm::mat4_cast(t.drawnRotation());
    // Mirroring z turns our left-handed frame (forward +z) into OpenGL's (forward -z).
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(pose);
}

Mat4 Camera::projectionMatrix(float aspect) const {
    float nearPlane = std::max(nearClipPlane, 1e-3f);
    // Keeps the depth range from being empty or reversed: near 1 with far 0.5 gives far 2.
    float farPlane = std::max(farClipPlane, nearPlane * 2.0f);
    float fov = glm::clamp(fieldOfView, 1.0f, 179.0f);
    return glm::perspective(glm::radians(fov), std::max(aspect, 1e-3f), nearPlane, farPlane);
}

Vec3 Camera::worldToScreenPoint(Vec3 world, Vec2 viewportPx) const {
    Vec4 clip = projectionMatrix(viewportPx.x / viewportPx.y) * viewMatrix() * Vec4(world, 1);
    float ahead = glm::dot(world - transform().position(), transform().forward());
    // A point in the camera's own plane has w near 0 and no finite screen position.
    if (std::abs(clip.w) < 1e-6f) {
        return {0, 0, ahead};
    }
    Vec2 ndc = Vec2(clip) / clip.w;
    // Maps -1..1 to pixels with y growing upward, so 0 lands at 400 of 800. Points behind the
    // camera also get coordinates; only a negative z tells them apart.
    return {(ndc.x * 0.5f + 0.5f) * viewportPx.x, (ndc.y * 0.5f + 0.5f) * viewportPx.y, ahead};
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : RenderList<Camera>::all()) {
        // On equal depth the camera earlier in the list wins; with an empty list the result is
        // null.
        if (!best || c->depth > best->depth) {
            best = c;
        }
    }
    return best;
}

const std::vector<Camera*>& Camera::allCameras() {
    return RenderList<Camera>::all();
}

} // namespace jobsite
