#include "engine/physics/WheelSolver.h"

#include "engine/physics/RayCaster.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace jobsite::physics {
namespace {

constexpr float kGravity = 9.81f;
// An impulse at one wheel changes the contact velocity at the others, so the tyre solution is
// repeated to let them settle together.
constexpr int kPasses = 8;
// The motor is an ideal torque source; it stops adding spin beyond this.
constexpr float kMaxRpm = 3000;
// Slips are ratios against at least this speed (m/s), so a standing wheel grips statically.
constexpr float kSlipFloor = 1.0f;

struct Contact {
    WheelCollider* wheel;
    btVector3 point;
    btVector3 rel; // contact point from the centre of mass
    btVector3 forward, side;
    btVector3 groundVelocity;
    float normalImpulse;   // N·s this step
    float kForward, kSide; // inverse effective masses of the body at the contact
    float radius, inertia;
    float spin0;        // rad/s after motor and spin damping
    float brakeImpulse; // N·m·s available this step
    float muForward, muSide;
    float pForward = 0, pSide = 0; // accumulated tyre impulses
    int group = -1;                // tandem group sharing the side grip, or -1
};

// Wheels that steer alike on one axle, and on axles a short way apart (a tandem or tridem
// bogie), share one sideways row at their midpoint: a rigid frame cannot stop every wheel
// sliding sideways in a turn, and solved one by one the first axle becomes the pivot and the
// others scrub. Sharing it puts the turning centre on the line midway between the axles, as on
// a real bogie, and a pair of steered wheels turns like one wheel between them.
struct TandemGroup {
    btVector3 rel{0, 0, 0}; // midpoint of the contacts from the centre of mass
    btVector3 side{0, 0, 0};
    btVector3 groundVelocity{0, 0, 0};
    float kSide = 0;
    float pSide = 0; // accumulated, all members together
    int members = 0;
};

// Metres: wheels this close fore and aft are on one axle; axles this close form a bogie (a
// two-axle machine's wheelbase is longer).
constexpr float kAxleTolerance = 0.25f;
constexpr float kTandemSpacing = 1.8f;
constexpr float kTandemSteer = 0.01f; // degrees

float wrapRadians(float a) {
    const float twoPi = 2 * math::kPi;
    // Rounding down also brings negative angles into range: -1 becomes about 5.28. The clamp
    // catches rounding at the ends.
    a -= twoPi * std::floor(a / twoPi);
    return std::clamp(a, 0.0f, twoPi);
}

// Cramer's rule for three unknowns. Returns false and leaves out untouched when the matrix is
// close to singular.
bool solve3(const float m[3][3], const float rhs[3], float out[3]) {
    float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    // The threshold follows the size of the diagonal, so the test does not depend on units or
    // vehicle size.
    float scale = std::fabs(m[0][0] * m[1][1] * m[2][2]) + 1e-12f;
    if (std::fabs(det) < 1e-6f * scale) {
        return false;
    }
    for (int c = 0; c < 3; ++c) {
        float t[3][3];
        for (int r = 0; r < 3; ++r) {
            for (int k = 0; k < 3; ++k) {
                // Column c is replaced by the right-hand side; the determinant ratio is unknown c.
                t[r][k] = k == c ? rhs[r] : m[r][k];
            }
        }
        out[c] = (t[0][0] * (t[1][1] * t[2][2] - t[1][2] * t[2][1]) -
                  t[0][1] * (t[1][0] * t[2][2] - t[1][2] * t[2][0]) +
                  t[0][2] * (t[1][0] * t[2][1] - t[1][1] * t[2][0])) /
                 det;
    }
    return true;
}

} // namespace

void WheelSolver::splitSprungMass(BodyRecord& body, float mass) {
    auto& wheels = body.wheels;
    float n = float(wheels.size());
    if (wheels.empty()) {
        return;
    }
    // m_i = a + b x_i + c z_i, the smallest change from an even split that balances the moments.
    float sx = 0, sz = 0, sxx = 0, sxz = 0, szz = 0;
    for (WheelCollider* w : wheels) {
        float x = w->localCenter_.x, z = w->localCenter_.z;
        sx += x;
        sz += z;
        sxx += x * x;
        sxz += x * z;
        szz += z * z;
    }
    float coef[3] = {mass / n, 0, 0};
    // Row one makes the shares add up to the mass, the others cancel the moments about the centre
    // of mass. For 1200 kg and wheels at x = ±1, z = 1 and -2, this gives a = 333.3 and c = 66.7:
    // 400 kg on each wheel at z = 1 and 200 kg on each at z = -2.
    const float m3[3][3] = {{n, sx, sz}, {sx, sxx, sxz}, {sz, sxz, szz}};
    const float rhs[3] = {mass, 0, 0};
    if (!solve3(m3, rhs, coef)) {
        // Wheels on one line (a single axle): balance along that line only.
        float detX = n * sxx - sx * sx, detZ = n * szz - sz * sz;
        coef[1] = coef[2] = 0;
        // The axis with the wider spread is used. Two wheels at x = -1 and x = 2 under 300 kg have
        // detX = 9 and get 200 and 100 kg.
        if (detX > 1e-6f && detX >= detZ) {
            coef[0] = mass * sxx / detX;
            coef[1] = -mass * sx / detX;
        } else if (detZ > 1e-6f) {
            coef[0] = mass * szz / detZ;
            coef[2] = -mass * sz / detZ;
        } else {
            coef[0] = mass / n;
        }
    }
    float total = 0;
    for (WheelCollider* w : wheels) {
        w->sprungMass_ =
            std::max(0.0f, coef[0] + coef[1] * w->localCenter_.x + coef[2] * w->localCenter_.z);
        total += w->sprungMass_;
    }
    for (WheelCollider* w : wheels) {
        // Clamping may have raised the sum above the mass, so the shares are scaled back to it.
        w->sprungMass_ = total > 0 ? w->sprungMass_ * mass / total : mass / n;
    }
}

void WheelSolver::solve(BulletWorld& world, BodyRecord& b, float dt) {
    btRigidBody& rb = *b.rb;
    bool dynamic = !b.builtKinematic;
    if (dynamic && !rb.isActive()) {
        return; // asleep: the wheels keep their last state
    }
    splitSprungMass(b, b.body->mass());
    const btTransform& frame = rb.getCenterOfMassTransform();
    const btVector3 com = frame.getOrigin();
    const btMatrix3x3& basis = frame.getBasis();
    Contact contacts[32];
    int count = 0;

    for (WheelCollider* w : b.wheels) {
        Quat lr = w->localRotation_;
        Vec3 upLocal = lr * math::kUp;
        Quat steer = math::angleAxis(w->steerAngle_, upLocal);
        btVector3 up = (basis * toBt(upLocal)).normalized();
        btVector3 fwd = basis * toBt(steer * (lr * math::kForward));
        btVector3 center = frame * toBt(w->localCenter_);
        float r = std::max(w->radius_ * w->scale_, 1e-3f);
        float travel = std::max(w->suspensionDistance_ * w->scale_, 0.0f);
        float inertia = std::max(0.5f * w->mass_ * r * r, 1e-3f);

        float spin = w->spin_;
        float motor = w->motorTorque_;
        const float maxSpin = kMaxRpm * 2 * math::kPi / 60;
        if (motor * spin > 0 && std::fabs(spin) >= maxSpin) {
            motor = 0;
        }
        spin += (motor - w->dampingRate_ * spin) / inertia * dt;
        float brake = std::max(w->brakeTorque_, 0.0f) * dt;

        btVector3 to = center - up * (travel + r);
        // The body's own shapes (a rack below the wheel centres) must not hold it up.
        RayResult ray;
        bool hitSomething = RayCaster::cast(world.dynamics(), toVec(center), toVec(to), &rb, ray);
        float previousSlipF = w->hit_.forwardSlip;
        float previousSlipS = w->hit_.sidewaysSlip;
        if (!hitSomething) {
            w->grounded_ = false;
            w->springLength_ = travel;
            w->hit_ = WheelHit{};
            w->spin_ = math::moveTowards(spin, 0.0f, brake / inertia);
            w->spinAngle_ = wrapRadians(w->spinAngle_ + w->spin_ * dt);
            continue;
        }
        float distance = ray.fraction * (travel + r);
        float springLength = std::clamp(distance - r, 0.0f, travel);
        float compression = travel - springLength;
        btVector3 normal = toBt(ray.normal).normalized();
        btVector3 point = center.lerp(to, ray.fraction);
        btVector3 groundVelocity(0, 0, 0);
        btRigidBody* ground = const_cast<btRigidBody*>(btRigidBody::upcast(ray.object));
        if (ground) {
            groundVelocity =
                ground->getVelocityInLocalPoint(point - ground->getCenterOfMassPosition());
        }
        // The damper works on the velocity at the start of the step, not the predicted one:
        // otherwise the ride height depends on the step length.
        float rate = -(rb.getVelocityInLocalPoint(center - com) - groundVelocity).dot(up);
        const JointSpring& s = w->spring_;
        float force = w->sprungMass_ * kGravity +
                      s.spring * (compression - s.targetPosition * travel) + s.damper * rate;
        force = std::max(force, 0.0f);
        float impulse = force * dt;

        btVector3 forward = fwd - normal * normal.dot(fwd);
        btVector3 side = normal.cross(forward);
        bool canGrip = forward.length2() > 1e-8f;
        if (canGrip) {
            forward.normalize();
            side.normalize();
        }
        w->grounded_ = true;
        w->springLength_ = springLength;
        w->hit_.point = toVec(point);
        w->hit_.normal = toVec(normal);
        w->hit_.forwardDir = toVec(forward);
        w->hit_.sidewaysDir = toVec(side);
        w->hit_.force = force;
        w->hit_.collider = world.colliderOf(ray.object, ray.childIndex);

        if (!dynamic || !canGrip || count == 32) {
            w->spin_ = math::moveTowards(spin, 0.0f, brake / inertia);
            w->spinAngle_ = wrapRadians(w->spinAngle_ + w->spin_ * dt);
            continue;
        }
        rb.applyImpulse(normal * impulse, point - com);
        if (ground && ground->getInvMass() > 0) {
            ground->applyImpulse(-normal * impulse, point - ground->getCenterOfMassPosition());
            ground->activate();
        }
        Contact& c = contacts[count++];
        c.wheel = w;
        c.point = point;
        c.rel = point - com;
        c.forward = forward;
        c.side = side;
        c.groundVelocity = groundVelocity;
        c.normalImpulse = impulse;
        c.kForward = rb.computeImpulseDenominator(point, forward);
        c.kSide = rb.computeImpulseDenominator(point, side);
        c.radius = r;
        c.inertia = inertia;
        c.spin0 = spin;
        c.brakeImpulse = brake;
        // The extremum is the grip while the tyre holds; past it the curve falls off.
        c.muForward = w->forwardFriction_.evaluate(
            std::max(std::fabs(previousSlipF), w->forwardFriction_.extremumSlip));
        c.muSide = w->sidewaysFriction_.evaluate(
            std::max(std::fabs(previousSlipS), w->sidewaysFriction_.extremumSlip));
    }
    if (count == 0) {
        return;
    }

    // Which wheels share: linked pairwise (same axle, or same side of a bogie), then whole
    // linked sets, each under its lowest index.
    int root[32];
    for (int i = 0; i < count; ++i) {
        root[i] = i;
    }
    auto find = [&](int i) {
        while (root[i] != i) {
            i = root[i];
        }
        return i;
    };
    for (int i = 0; i < count; ++i) {
        const WheelCollider& a = *contacts[i].wheel;
        for (int j = i + 1; j < count; ++j) {
            const WheelCollider& b = *contacts[j].wheel;
            const float dx = std::fabs(a.localCenter_.x - b.localCenter_.x);
            const float dz = std::fabs(a.localCenter_.z - b.localCenter_.z);
            const bool axle = dz < kAxleTolerance;
            const bool bogie = dx < kAxleTolerance && dz < kTandemSpacing;
            if ((axle || bogie) && std::fabs(a.steerAngle_ - b.steerAngle_) < kTandemSteer) {
                root[find(j)] = find(i);
            }
        }
    }
    TandemGroup groups[32];
    int groupCount = 0;
    int groupOfRoot[32];
    std::fill(std::begin(groupOfRoot), std::end(groupOfRoot), -1);
    int linked[32] = {};
    for (int i = 0; i < count; ++i) {
        ++linked[find(i)];
    }
    for (int i = 0; i < count; ++i) {
        int r = find(i);
        if (linked[r] < 2) {
            continue; // alone: its own row
        }
        if (groupOfRoot[r] < 0) {
            groupOfRoot[r] = groupCount++;
        }
        contacts[i].group = groupOfRoot[r];
        ++groups[contacts[i].group].members;
    }
    for (int i = 0; i < count; ++i) {
        if (Contact& c = contacts[i]; c.group >= 0) {
            TandemGroup& g = groups[c.group];
            g.rel += c.rel / float(g.members);
            g.groundVelocity += c.groundVelocity / float(g.members);
            g.side += c.side;
        }
    }
    for (int k = 0; k < groupCount; ++k) {
        TandemGroup& g = groups[k];
        g.side.normalize();
        g.kSide = rb.computeImpulseDenominator(com + g.rel, g.side);
    }

    // Tyre and brake together, against the velocity gravity, forces and joints will give this
    // step. The joints are solved after the wheels; without their push of the last step (a
    // coupled trailer's weight on the fifth wheel) the wheels would hold against everything
    // but that, and a braked rig would creep by what the joints add each step.
    const btVector3 force = rb.getTotalForce() + b.jointForce;
    const btVector3 torque = rb.getTotalTorque() + b.jointTorque;
    const btVector3 dvLinear = force * rb.getInvMass() * dt * rb.getLinearFactor();
    const btVector3 dvAngular =
        (rb.getInvInertiaTensorWorld() * torque) * dt * rb.getAngularFactor();
    auto contactVelocity = [&](const Contact& c) {
        return rb.getLinearVelocity() + dvLinear +
               (rb.getAngularVelocity() + dvAngular).cross(c.rel) - c.groundVelocity;
    };
    for (int pass = 0; pass < kPasses; ++pass) {
        float groupTarget[32];
        for (int k = 0; k < groupCount; ++k) {
            TandemGroup& g = groups[k];
            btVector3 v = rb.getLinearVelocity() + dvLinear +
                          (rb.getAngularVelocity() + dvAngular).cross(g.rel) - g.groundVelocity;
            float vs = v.dot(g.side) - g.pSide * g.kSide; // without the group's own push
            groupTarget[k] = -vs / g.kSide;
            g.pSide = 0;
        }
        for (int i = 0; i < count; ++i) {
            Contact& c = contacts[i];
            btVector3 v = contactVelocity(c);
            float vf = v.dot(c.forward) - c.pForward * c.kForward; // without this wheel's push
            float vs = v.dot(c.side) - c.pSide * c.kSide;
            // First: the brake holds, the wheel locked to the body, the contact stopped.
            float pf = -vf / c.kForward;
            float needed = -c.inertia * c.spin0 + pf * c.radius;
            if (std::fabs(needed) > c.brakeImpulse) {
                // The brake slips at its limit; wheel and body share the impulse.
                float brake = std::clamp(needed, -c.brakeImpulse, c.brakeImpulse);
                pf = (c.radius * (c.spin0 + brake / c.inertia) - vf) /
                     (c.kForward + c.radius * c.radius / c.inertia);
            }
            float ps = c.group >= 0 ? groupTarget[c.group] / float(groups[c.group].members)
                                    : -vs / c.kSide;
            float limitF = c.muForward * c.normalImpulse;
            float limitS = c.muSide * c.normalImpulse;
            if (limitF <= 0 || limitS <= 0) {
                pf = ps = 0;
            } else {
                float e = (pf / limitF) * (pf / limitF) + (ps / limitS) * (ps / limitS);
                if (e > 1) {
                    float k = 1 / std::sqrt(e);
                    pf *= k;
                    ps *= k;
                }
            }
            rb.applyImpulse(c.forward * (pf - c.pForward) + c.side * (ps - c.pSide), c.rel);
            c.pForward = pf;
            c.pSide = ps;
            if (c.group >= 0) {
                groups[c.group].pSide += ps;
            }
        }
    }
    for (int i = 0; i < count; ++i) {
        Contact& c = contacts[i];
        WheelCollider& w = *c.wheel;
        float free = c.spin0 - c.pForward * c.radius / c.inertia;
        w.spin_ = math::moveTowards(free, 0.0f, c.brakeImpulse / c.inertia);
        w.spinAngle_ = wrapRadians(w.spinAngle_ + w.spin_ * dt);
        btVector3 v = contactVelocity(c);
        float vf = v.dot(c.forward);
        float rolling = w.spin_ * c.radius;
        w.hit_.forwardSlip =
            (vf - rolling) / std::max({std::fabs(vf), std::fabs(rolling), kSlipFloor});
        w.hit_.sidewaysSlip = v.dot(c.side) / std::max(std::fabs(vf), kSlipFloor);
    }
}

} // namespace jobsite::physics
