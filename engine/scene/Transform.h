#pragma once
// Position, rotation and scale of a scene object, local to its parent; the world pose is
// derived on demand and cached until this transform or an ancestor changes.
// Rotations in degrees where Euler angles appear (z, then x, then y).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace jobsite {

enum class Space { Self, World };

class Transform : public Component {
public:
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees);
    void setPositionAndRotation(Vec3 p, Quat q);
    Vec3 lossyScale() const;

    Vec3 forward() const; // world +z of this transform
    Vec3 right() const;   // world +x
    Vec3 up() const;      // world +y

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const; // rotation only
    Vec3 inverseTransformDirection(Vec3 world) const;
    Vec3 transformVector(Vec3 local) const; // rotation and scale

    // Turns so that forward points at the target, with `up` as the up hint.
    void lookAt(Vec3 target, Vec3 up = math::kUp);
    void lookAt(const Transform& target, Vec3 up = math::kUp);
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void translate(Vec3 offset, Space space = Space::Self);

    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays, else keeps the local values.
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    // A descendant by relative path "A/B/C"; null if none.
    Transform* find(std::string_view path) const;
    Transform& root();
    bool isChildOf(const Transform& ancestor) const;
    int siblingIndex() const;

    // Rises whenever this transform's world pose may have changed; lets caches skip work.
    uint64_t worldVersion() const;

    // Drawing only: where the frame shows this transform. A moving physics body is drawn
    // between its last two steps, and what it carries with it; game logic reads the pose
    // above, never this. Equal to the pose when no ancestor (or this) has a draw offset.
    Mat4 drawnMatrix() const;
    Vec3 drawnPosition() const;
    Quat drawnRotation() const;
    // The physics, once a frame after its steps: this subtree is drawn at `offset` (a rigid
    // move in world space) times its pose, until cleared or until this transform moves.
    void setDrawOffset(const Mat4& offset);
    void clearDrawOffset();

    void describe(Describe& d) override;

private:
    friend class SceneObject;
    friend class Scene;
    void markDirty();
    void updateWorld() const;
    void detachFromParent();
    const Mat4* nearestDrawOffset() const;

    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_ = math::identity();
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable bool worldDirty_ = true;
    mutable Mat4 world_{1.0f};
    mutable Quat worldRotation_ = math::identity();
    uint64_t version_ = 0;
    std::unique_ptr<Mat4> drawOffset_; // only on moving bodies, most transforms have none
    uint64_t drawOffsetVersion_ = 0;   // the world version it was set for
};

} // namespace jobsite
