/*
 * Keeps each node's local position, rotation and scale and derives its world matrix and rotation
 * lazily. Setters store local values, converting world input through the parent, then call
 * markDirty, which flags the whole subtree and raises its versions. The next world read runs
 * updateWorld, which refreshes the parent chain first where needed. Draw offsets sit on top: they
 * affect only the drawn getters and lapse once the version moves.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/Scene.h"

#include <algorithm>

namespace jobsite {
namespace {

// One counter serves all transforms, so an unchanged version means the transform was not marked in
// between.
uint64_t nextVersion() {
    static uint64_t counter = 0;
    return ++counter;
}

// Scaling the rotation's columns equals rotation times scale, so points are scaled, rotated, then
// moved: with no rotation, scale 2 and position x = 5, local x = 1 lands at 7.
Mat4 trs(Vec3 p, Quat r, Vec3 s) {
    Mat4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(p, 1.0f);
    return m;
}

} // namespace

void Transform::markDirty() {
    version_ = nextVersion();
    if (worldDirty_) {
        // Children of a dirty transform are dirty already, but their versions must still rise.
        for (Transform* c : children_) {
            c->markDirty();
        }
        return;
    }
    worldDirty_ = true;
    for (Transform* c : children_) {
        c->markDirty();
    }
}

void Transform::updateWorld() const {
    if (!worldDirty_) {
        return;
    }
    Mat4 local = trs(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // Reading the parent's matrix updates the parent first, so a clean transform never sits
        // below a dirty one.
        world_ = parent_->localToWorldMatrix() * local;
        // Rotation is kept apart from the matrix, whose columns also carry scale; normalizing
        // stops rounding error from building up down the chain.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
}

uint64_t Transform::worldVersion() const {
    return version_;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    markDirty();
}

Vec3 Transform::localEulerAngles() const {
    return math::toEuler(localRotation_);
}
void Transform::setLocalEulerAngles(Vec3 d) {
    setLocalRotation(math::fromEuler(d));
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    markDirty();
}

Vec3 Transform::position() const {
    return Vec3(localToWorldMatrix()[3]);
}

void Transform::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    updateWorld();
    return worldRotation_;
}

void Transform::setRotation(Quat q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vec3 Transform::eulerAngles() const {
    return math::toEuler(rotation());
}
void Transform::setEulerAngles(Vec3 d) {
    setRotation(math::fromEuler(d));
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::lossyScale() const {
    const Mat4& m = localToWorldMatrix();
    // Column lengths are never negative, so a mirrored axis reads as positive scale.
    return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

Vec3 Transform::forward() const {
    return rotation() * math::kForward;
}
Vec3 Transform::right() const {
    return rotation() * math::kRight;
}
Vec3 Transform::up() const {
    return rotation() * math::kUp;
}

// The nearest ancestor-or-self holding an offset decides alone: if its version has moved since
// setDrawOffset, the result is null and offsets further up are not tried.
const Mat4* Transform::nearestDrawOffset() const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t->drawOffset_) {
            // Moved by code since: drawn where it was put.
            return t->version_ == t->drawOffsetVersion_ ? t->drawOffset_.get() : nullptr;
        }
    }
    return nullptr;
}

Mat4 Transform::drawnMatrix() const {
    const Mat4* offset = nearestDrawOffset();
    return offset ? *offset * localToWorldMatrix() : localToWorldMatrix();
}

Vec3 Transform::drawnPosition() const {
    const Mat4* offset = nearestDrawOffset();
    return offset ? Vec3(*offset * Vec4(position(), 1)) : position();
}

Quat Transform::drawnRotation() const {
    const Mat4* offset = nearestDrawOffset();
    // The cast takes the offset's upper 3x3 part as a pure rotation, so an offset should carry no
    // scale.
    return offset ? glm::normalize(glm::quat_cast(glm::mat3(*offset)) * rotation()) : rotation();
}

void Transform::setDrawOffset(const Mat4& offset) {
    if (drawOffset_) {
        *drawOffset_ = offset;
    } else {
        drawOffset_ = std::make_unique<Mat4>(offset);
    }
    // Remembering the version ties the offset to the current pose; a later change here or in an
    // ancestor raises version_ and disables it.
    drawOffsetVersion_ = version_;
}

void Transform::clearDrawOffset() {
    drawOffset_.reset();
}

const Mat4& Transform::localToWorldMatrix() const {
    updateWorld();
    return world_;
}

Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::transformPoint(Vec3 p) const {
    return Vec3(localToWorldMatrix() * Vec4(p, 1));
}
Vec3 Transform::inverseTransformPoint(Vec3 p) const {
    return Vec3(worldToLocalMatrix() * Vec4(p, 1));
}
Vec3 Transform::transformDirection(Vec3 d) const {
    return rotation() * d;
}
Vec3 Transform::inverseTransformDirection(Vec3 d) const {
    return glm::inverse(rotation()) * d;
}
Vec3 Transform::transformVector(Vec3 v) const {
    // With w = 0 the translation drops out but scale still applies, unlike transformDirection,
    // which only rotates.
    return Vec3(localToWorldMatrix() * Vec4(v, 0));
}

void Transform::lookAt(Vec3 target, Vec3 up) {
    Vec3 d = target - position();
    // A target at this very position gives no direction, so the rotation is left as it was.
    if (glm::length(d) > 1e-9f) {
        setRotation(math::lookRotation(d, up));
    }
}

void Transform::lookAt(const Transform& target, Vec3 up) {
    lookAt(target.position(), up);
}

void Transform::rotate(Vec3 e, Space space) {
    Quat t = math::fromEuler(e);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the other branch multiplies
        // the world rotation on the left, turning about world axes.
        setLocalRotation(localRotation_ * t);
    } else {
        setRotation(t * rotation());
    }
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * math::angleAxis(degrees, axis));
    } else {
        setRotation(math::angleAxis(degrees, axis) * rotation());
    }
}

void Transform::translate(Vec3 offset, Space space) {
    // A Self offset is rotated but not scaled, so its length stays in world units.
    setPosition(position() + (space == Space::Self ? transformDirection(offset) : offset));
}

Transform* Transform::child(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

// Walks one name per level, taking the first child that matches, active or not. "A/B" looks for A
// here, then B under A; an empty path gives this transform and a missing name gives null.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_) {
            if (c->object().name() == part) {
                next = c;
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return *t;
}

// A transform counts as a child of itself, which setParent relies on.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) {
        return object().scene() ? object().scene()->rootIndex(object()) : 0;
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

// Leaves the scene's root list and the dirty state alone; setParent handles both.
void Transform::detachFromParent() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    }
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    // Refusing itself or a descendant as parent keeps the tree free of cycles, which would make
    // the upward walks endless.
    if (parent == parent_ || (parent && parent->isChildOf(*this))) {
        return;
    }
    // The world pose must be read before the links change, while it still derives from the old
    // parent.
    Vec3 p = position();
    Quat r = rotation();
    Vec3 s = lossyScale();
    SceneObject& self = object();
    Scene* scene = self.scene();
    if (!parent_ && scene) {
        scene->removeRoot(self);
    }
    detachFromParent();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else if (scene) {
        scene->addRoot(self);
    }
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * r) : r;
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // World scale 6 under a parent scale of 2 becomes local 3; the floor avoids dividing by
        // zero under a flattened parent.
        localScale_ = s / glm::max(ps, Vec3(1e-9f));
    }
    // Needed even when the local values are kept, since the new parent alone changes the world
    // pose.
    markDirty();
    self.hierarchyChanged();
}

void Transform::describe(Describe& d) {
    // Content sets these through the object's "position", "rotation" and "scale"; they are
    // here for dumps and copies.
    d.field("localPosition", localPosition_);
    d.field("localRotation", localRotation_);
    d.field("localScale", localScale_);
}

} // namespace jobsite
