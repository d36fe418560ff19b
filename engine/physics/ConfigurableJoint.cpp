/*
 * Stores the joint's settings and reports edits to the Bullet world by two routes. Anchors and
 * axes go through changed(), which asks for the joint to be built again; motions and limits go
 * through limitsChanged(), which reports only the limits. Both do nothing while world_ is null,
 * leaving just the stored values.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsWorld.h"

namespace jobsite {

const EnumNames& enumNames(ConfigurableJointMotion) {
    // The numbers follow the enum's declaration order, so reordering the enum means changing this
    // table too.
    static const EnumNames names{{"Locked", 0}, {"Limited", 1}, {"Free", 2}};
    return names;
}

void ConfigurableJoint::setAnchor(Vec3 local) {
    anchor_ = local;
    changed();
}

void ConfigurableJoint::setConnectedAnchor(Vec3 p) {
    connectedAnchor_ = p;
    // With the flag left on, the build would compute the connected anchor from the poses and p
    // would have no effect.
    autoConfigure_ = false;
    changed();
}

void ConfigurableJoint::setAutoConfigureConnectedAnchor(bool on) {
    autoConfigure_ = on;
    changed();
}

void ConfigurableJoint::setAxis(Vec3 local) {
    axis_ = local;
    changed();
}

void ConfigurableJoint::setSecondaryAxis(Vec3 local) {
    secondaryAxis_ = local;
    changed();
}

void ConfigurableJoint::setMotion(int axis, ConfigurableJointMotion m) {
    // An index outside 0 to 5 is ignored, not clamped: setMotion(6, Locked) changes nothing.
    if (axis < 0 || axis > 5 || motion_[axis] == m) {
        return;
    }
    motion_[axis] = m;
    limitsChanged();
}

void ConfigurableJoint::setLinearLimit(SoftJointLimit limit) {
    // No equality test here: setting the same limit every step still notifies the world every
    // step.
    linearLimit_ = limit;
    limitsChanged();
}

void ConfigurableJoint::setLowAngularXLimit(SoftJointLimit l) {
    lowAngularX_ = l;
    limitsChanged();
}

void ConfigurableJoint::setHighAngularXLimit(SoftJointLimit l) {
    highAngularX_ = l;
    limitsChanged();
}

void ConfigurableJoint::setAngularYLimit(SoftJointLimit l) {
    angularY_ = l;
    limitsChanged();
}

void ConfigurableJoint::setAngularZLimit(SoftJointLimit l) {
    angularZ_ = l;
    limitsChanged();
}

void ConfigurableJoint::limitsChanged() {
    if (world_) {
        world_->bullet().jointLimitsChanged(*this);
    }
}

void ConfigurableJoint::describe(Describe& d) {
    // The base call also flags the fields as exposed, which covers the ones added below.
    Joint::describe(d);
    d.field("anchor", anchor_);
    d.field("connectedAnchor", connectedAnchor_);
    d.field("autoConfigureConnectedAnchor", autoConfigure_);
    d.field("axis", axis_);
    d.field("secondaryAxis", secondaryAxis_);
    d.field("xMotion", motion_[0]);
    d.field("yMotion", motion_[1]);
    d.field("zMotion", motion_[2]);
    d.field("angularXMotion", motion_[3]);
    d.field("angularYMotion", motion_[4]);
    d.field("angularZMotion", motion_[5]);
    d.field("linearLimit", linearLimit_);
    d.field("lowAngularXLimit", lowAngularX_);
    d.field("highAngularXLimit", highAngularX_);
    d.field("angularYLimit", angularY_);
    d.field("angularZLimit", angularZ_);
}

} // namespace jobsite
