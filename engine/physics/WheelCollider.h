#pragma once
// A wheel on the body above it: a ray from the centre down the object's up axis finds the
// ground; a spring and damper hold the body up and the tyre drives, brakes and steers it.
// Settings may change at run time, the centre included (a truck lift moves it). Torques in
// N·m, angles in degrees, lengths in metres (scaled by the object's up-axis scale).
#include "engine/physics/Collider.h"
#include "engine/physics/JointSpring.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/physics/WheelHit.h"

namespace jobsite {

namespace physics {
class WheelSolver;
}

class WheelCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float metres) { radius_ = metres; }
    float suspensionDistance() const { return suspensionDistance_; } // full travel
    void setSuspensionDistance(float metres) { suspensionDistance_ = metres; }
    JointSpring suspensionSpring() const { return spring_; }
    void setSuspensionSpring(JointSpring s) { spring_ = s; }
    float mass() const { return mass_; } // kg of the wheel; its spin inertia is ½ m r²
    void setMass(float kg) { mass_ = kg; }
    float wheelDampingRate() const { return dampingRate_; } // N·m·s of spin damping
    void setWheelDampingRate(float rate) { dampingRate_ = rate; }
    WheelFrictionCurve forwardFriction() const { return forwardFriction_; }
    void setForwardFriction(WheelFrictionCurve c) { forwardFriction_ = c; }
    WheelFrictionCurve sidewaysFriction() const { return sidewaysFriction_; }
    void setSidewaysFriction(WheelFrictionCurve c) { sidewaysFriction_ = c; }

    float motorTorque() const { return motorTorque_; } // positive drives forward
    void setMotorTorque(float newtonMetres);
    float brakeTorque() const { return brakeTorque_; } // at least 0
    void setBrakeTorque(float newtonMetres);
    float steerAngle() const { return steerAngle_; } // degrees about up; positive turns to +x
    void setSteerAngle(float degrees);

    float rpm() const; // wheel spin, revolutions per minute
    bool isGrounded() const { return grounded_; }
    // The contact of the last step; false when the wheel touched nothing.
    bool getGroundHit(WheelHit& hit) const;
    // World position and rotation of the wheel (suspension, steering and spin applied).
    void getWorldPose(Vec3& position, Quat& rotation) const;
    // The share of the body's mass this wheel carries at rest, kg.
    float sprungMass() const { return sprungMass_; }

    ColliderShape shape(Vec3) const override { return {}; }
    void describe(Describe& d) override;
    void onEnable() override;
    void onDisable() override;

protected:
    // A moved centre (the truck lift) must wake a body asleep on its wheels.
    void shapeChanged() override;

private:
    friend class physics::WheelSolver;
    friend class physics::BulletWorld;
    void wake();
    // What drives and holds the wheel, as the body last woke for it: a described field
    // written by automation wakes the body, a dump that only read it does not.
    struct Inputs {
        float motor, brake, steer;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    Inputs inputs() const { return {motorTorque_, brakeTorque_, steerAngle_}; }
    Inputs seenInputs_{};

    float radius_ = 0.5f;
    float suspensionDistance_ = 0.3f;
    JointSpring spring_;
    float mass_ = 20;
    float dampingRate_ = 0.25f;
    WheelFrictionCurve forwardFriction_ = WheelFrictionCurve::forwardDefault();
    WheelFrictionCurve sidewaysFriction_ = WheelFrictionCurve::sidewaysDefault();
    float motorTorque_ = 0;
    float brakeTorque_ = 0;
    float steerAngle_ = 0;

    // State written by the simulation each step.
    float spin_ = 0;      // rad/s
    float spinAngle_ = 0; // radians, wrapped
    bool grounded_ = false;
    float springLength_ = 0.3f; // metres from the centre to the wheel centre along -up
    WheelHit hit_;
    float sprungMass_ = 0;
    bool registered_ = false;
    // The wheel's frame in its body's frame (from the centre of mass), refreshed each step.
    Vec3 localCenter_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    float scale_ = 1; // the object's scale along its up axis
    float rpmField_ = 0;
    bool groundedField_ = false;
};

} // namespace jobsite
