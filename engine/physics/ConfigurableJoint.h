#pragma once
// A joint with a free, limited or locked motion per axis of its frame. The frame sits at
// `anchor` on this body, its x along `axis` and y along `secondaryAxis`; the other end sits at
// `connectedAnchor` on the connected body (world position when there is none), computed from
// the poses at build time unless set. Positions along limited linear axes stay within
// ±linearLimit.limit of where they started; the limit may change every step and holds from
// the next step on. With every axis free it holds nothing and keeps neither body awake.
#include "engine/physics/Joint.h"
#include "engine/physics/SoftJointLimit.h"
#include "engine/scene/Describe.h"

namespace jobsite {

enum class ConfigurableJointMotion { Locked, Limited, Free };
const EnumNames& enumNames(ConfigurableJointMotion);

class ConfigurableJoint : public Joint {
public:
    Vec3 anchor() const { return anchor_; } // this object's local space
    void setAnchor(Vec3 local);
    Vec3 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec3 p); // also clears autoConfigureConnectedAnchor
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void setAutoConfigureConnectedAnchor(bool on);
    Vec3 axis() const { return axis_; }
    void setAxis(Vec3 local);
    Vec3 secondaryAxis() const { return secondaryAxis_; }
    void setSecondaryAxis(Vec3 local);

    ConfigurableJointMotion xMotion() const { return motion_[0]; }
    ConfigurableJointMotion yMotion() const { return motion_[1]; }
    ConfigurableJointMotion zMotion() const { return motion_[2]; }
    ConfigurableJointMotion angularXMotion() const { return motion_[3]; }
    ConfigurableJointMotion angularYMotion() const { return motion_[4]; }
    ConfigurableJointMotion angularZMotion() const { return motion_[5]; }
    void setXMotion(ConfigurableJointMotion m) { setMotion(0, m); }
    void setYMotion(ConfigurableJointMotion m) { setMotion(1, m); }
    void setZMotion(ConfigurableJointMotion m) { setMotion(2, m); }
    void setAngularXMotion(ConfigurableJointMotion m) { setMotion(3, m); }
    void setAngularYMotion(ConfigurableJointMotion m) { setMotion(4, m); }
    void setAngularZMotion(ConfigurableJointMotion m) { setMotion(5, m); }
    // Axis 0..2 linear x, y, z; 3..5 angular x, y, z.
    ConfigurableJointMotion motion(int axis) const { return motion_[axis]; }
    void setMotion(int axis, ConfigurableJointMotion m);

    SoftJointLimit linearLimit() const { return linearLimit_; } // metres
    void setLinearLimit(SoftJointLimit limit);
    // Degrees. Angular x may be limited asymmetrically; y and z are symmetric.
    SoftJointLimit lowAngularXLimit() const { return lowAngularX_; }
    void setLowAngularXLimit(SoftJointLimit l);
    SoftJointLimit highAngularXLimit() const { return highAngularX_; }
    void setHighAngularXLimit(SoftJointLimit l);
    SoftJointLimit angularYLimit() const { return angularY_; }
    void setAngularYLimit(SoftJointLimit l);
    SoftJointLimit angularZLimit() const { return angularZ_; }
    void setAngularZLimit(SoftJointLimit l);

    void describe(Describe& d) override;

private:
    friend class physics::BulletWorld;
    void limitsChanged();

    Vec3 anchor_{0, 0, 0};
    Vec3 connectedAnchor_{0, 0, 0};
    bool autoConfigure_ = true;
    Vec3 axis_{1, 0, 0};
    Vec3 secondaryAxis_{0, 1, 0};
    ConfigurableJointMotion motion_[6] = {
        ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
        ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
        ConfigurableJointMotion::Free, ConfigurableJointMotion::Free};
    SoftJointLimit linearLimit_;
    SoftJointLimit lowAngularX_;
    SoftJointLimit highAngularX_;
    SoftJointLimit angularY_;
    SoftJointLimit angularZ_;
};

} // namespace jobsite
