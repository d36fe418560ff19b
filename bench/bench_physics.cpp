// Cost of one physics step through our layer against the same bodies in a bare Bullet world:
// 40 awake boxes on the ground, an 8 t truck on six wheels standing on its brake, and a 200 kg
// hook hanging on its rope from a kinematic boom head. The ratio of the two is our overhead.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

namespace {

using namespace jobsite;

// Seconds advanced per step in both worlds, so a timed iteration on either side covers the same
// simulated time.
constexpr float kStep = 0.02f; // seconds
constexpr int kBoxes = 40;
// What our world's solver uses: iterations, two friction rows a contact, a resting depth.
constexpr int kSolverIterations = 30;
constexpr float kRestingDepth = 0.001f;
// Positions along z of the three axles, measured from the truck's origin; with two sides each they
// give the six wheels.
constexpr float kAxles[] = {2.5f, -1.2f, -2.6f};
constexpr float kTrack = 1.1f; // half the distance between the wheels of an axle

// Lays the boxes out in rows of eight, 2.5 m apart so that they don't touch. The integer division
// picks the row: box 11 is column 3 of row 1, at x = -2.5 and z = 12.5. Both worlds call this,
// which keeps their layouts identical.
Vec3 boxPosition(int i) {
    return {-10 + 2.5f * float(i % 8), 0.5f, 10 + 2.5f * float(i / 8)};
}

void buildOurs(Scene& scene) {
    SceneObject& ground = scene.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    // Sizes here are full edge lengths, while btBoxShape takes half extents: {400, 1, 400} matches
    // (200, 0.5, 200) in BareWorld. Centred at y = -0.5, the slab has its top at y = 0.
    ground.addComponent<BoxCollider>()->setSize({400, 1, 400});
    for (int i = 0; i < kBoxes; ++i) {
        SceneObject& box = scene.createObject("Box");
        box.transform().setPosition(boxPosition(i));
        auto* body = box.addComponent<RigidBody>();
        body->setMass(20);
        body->setSleepThreshold(0); // awake
        box.addComponent<BoxCollider>();
    }
    SceneObject& truck = scene.createObject("Truck");
    truck.transform().setPosition({0, 0.65f, 0});
    auto* body = truck.addComponent<RigidBody>();
    body->setMass(8000);
    // Bullet puts a body's origin at its centre of mass, so BareWorld has to shift the truck's
    // numbers by this 0.3 m. A change here must be carried over to its chassis height, box offset
    // and wheel points.
    body->setCenterOfMass({0, 0.3f, 0});
    body->setSleepThreshold(0);
    auto* chassis = truck.addComponent<BoxCollider>();
    chassis->setCenter({0, 0.7f, 0});
    chassis->setSize({2.4f, 0.8f, 7});
    for (float z : kAxles) {
        for (float x : {-kTrack, kTrack}) {
            SceneObject& w = scene.createObject("Wheel", &truck.transform());
            w.transform().setLocalPosition({x, 0, z});
            w.addComponent<WheelCollider>()->setBrakeTorque(980);
        }
    }
    SceneObject& head = scene.createObject("BoomHead");
    head.transform().setPosition({0, 12, -15});
    head.addComponent<RigidBody>()->setKinematic(true);
    SceneObject& hook = scene.createObject("Hook");
    // The anchor is 0.62 m above the hook's centre, so it starts exactly at the boom head, at y =
    // 12, and the hook drops from there while the world settles.
    hook.transform().setPosition({0, 12 - 0.62f, -15}); // the rope pays out to 5 m
    hook.addComponent<RigidBody>()->setMass(200);
    hook.getComponent<RigidBody>()->setDrag(2);
    hook.addComponent<BoxCollider>()->setSize({0.6f, 0.8f, 0.6f});
    auto* joint = hook.addComponent<ConfigurableJoint>();
    joint->setConnectedBody(head.getComponent<RigidBody>());
    joint->setAnchor({0, 0.62f, 0});
    joint->setXMotion(ConfigurableJointMotion::Locked);
    joint->setYMotion(ConfigurableJointMotion::Limited);
    joint->setZMotion(ConfigurableJointMotion::Locked);
    joint->setAngularYMotion(ConfigurableJointMotion::Locked);
    joint->setLinearLimit({5, 0, 0});
    // Tiny beside the hook's weight of about 1,962 N, so it barely alters how the hook hangs.
    // BareWorld applies no such force.
    hook.addComponent<ConstantForce>()->setForce({0, 0.01f, 0});
}

void BM_StepOurs(benchmark::State& state) {
    registerPhysicsTypes();
    SceneManager::reset();
    Scene& scene = SceneManager::active();
    buildOurs(scene);
    // 200 steps are 4 simulated seconds, which keeps the hook's drop and the truck's first sinking
    // onto its wheels out of the timing.
    for (int i = 0; i < 200; ++i) { // settle
        physicsStep(scene, kStep);
    }
    for (auto _ : state) {
        physicsStep(scene, kStep);
    }
    SceneManager::reset();
}
BENCHMARK(BM_StepOurs);

// The same bodies in Bullet alone; the truck on Bullet's own raycast vehicle.
class BareWorld {
public:
    BareWorld() {
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.getSolverInfo().m_numIterations = kSolverIterations;
        world_.getSolverInfo().m_linearSlop = kRestingDepth;
        world_.getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
        add(0, std::make_unique<btBoxShape>(btVector3(200, 0.5f, 200)), btVector3(0, -0.5f, 0));
        for (int i = 0; i < kBoxes; ++i) {
            Vec3 p = boxPosition(i);
            btRigidBody* b = add(20, std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)),
                                 btVector3(p.x, p.y, p.z));
            b->setActivationState(DISABLE_DEACTIVATION);
        }
        // Truck: the chassis box sits 0.4 m above the centre of mass.
        auto compound = std::make_unique<btCompoundShape>();
        auto box = std::make_unique<btBoxShape>(btVector3(1.2f, 0.4f, 3.5f));
        // A compound shape doesn't own its children, so the box is kept in shapes_ as well. The
        // offset is the chassis centre less the centre of mass: 0.7 - 0.3 = 0.4.
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.4f, 0)),
                                box.get());
        shapes_.push_back(std::move(box));
        // The height is the truck's origin plus its centre of mass: 0.65 + 0.3 = 0.95.
        btRigidBody* chassis = add(8000, std::move(compound), btVector3(0, 0.95f, 0));
        chassis->setActivationState(DISABLE_DEACTIVATION);
        raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(&world_);
        vehicle_ = std::make_unique<btRaycastVehicle>(tuning_, chassis, raycaster_.get());
        vehicle_->setCoordinateSystem(0, 1, 2);
        world_.addAction(vehicle_.get());
        for (float z : kAxles) {
            for (float x : {-kTrack, kTrack}) {
                // The wheels sit at the truck's origin height, 0.3 m below the centre of mass. The
                // reference points into the vehicle's wheel array, which the next addWheel may
                // move, so use it only within this pass.
                btWheelInfo& w =
                    vehicle_->addWheel(btVector3(x, -0.3f, z), btVector3(0, -1, 0),
                                       btVector3(-1, 0, 0), 0.3f, 0.5f, tuning_, z > 0);
                w.m_suspensionStiffness = 35000.0f / 1333.0f;
                // The truck weighs about 78,480 N. Six wheels at Bullet's default cap of 6,000 N
                // each could carry only 36,000 N.
                w.m_maxSuspensionForce = 60000;
            }
        }
        for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
            vehicle_->setBrake(980, i);
        }
        // Rope: a kinematic head and the hook on a 6-DOF joint, Y limited.
        btRigidBody* head = add(0, std::make_unique<btEmptyShape>(), btVector3(0, 12, -15));
        head->setCollisionFlags(head->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        head->setActivationState(DISABLE_DEACTIVATION);
        btRigidBody* hook = add(200, std::make_unique<btBoxShape>(btVector3(0.3f, 0.4f, 0.3f)),
                                btVector3(0, 12 - 0.62f, -15));
        hook->setActivationState(DISABLE_DEACTIVATION);
        hook->setDamping(0.04f, 0.05f);
        rope_ = std::make_unique<btGeneric6DofSpring2Constraint>(
            *hook, *head, btTransform(btQuaternion::getIdentity(), btVector3(0, 0.62f, 0)),
            btTransform(btQuaternion::getIdentity(), btVector3(0, 0, 0)));
        // Axes 0 to 2 are linear and 3 to 5 angular. Equal bounds lock an axis, a lower bound
        // above the upper one frees it, and anything else limits it. So the hook moves only along
        // Y, within 5 m, and turns about X and Z.
        rope_->setLimit(0, 0, 0);
        rope_->setLimit(1, -5, 5);
        rope_->setLimit(2, 0, 0);
        rope_->setLimit(3, 1, -1);
        rope_->setLimit(4, 0, 0);
        rope_->setLimit(5, 1, -1);
        world_.addConstraint(rope_.get(), true);
    }
    // The world holds raw pointers, and the members declared after world_ are destroyed before it.
    // Everything is therefore taken out first, the rope while both its bodies still exist.
    ~BareWorld() {
        world_.removeConstraint(rope_.get());
        world_.removeAction(vehicle_.get());
        for (auto& b : bodies_) {
            world_.removeRigidBody(b.get());
        }
    }
    // world_ points at sibling members and the vehicle at world_, so a copy would refer back to
    // the source object.
    BareWorld(const BareWorld&) = delete;
    BareWorld& operator=(const BareWorld&) = delete;

    // At most one substep, as long as the time passed in, so each call does exactly one step.
    void step() { world_.stepSimulation(kStep, 1, kStep); }

private:
    // Creates a body at `at`, keeps it and its shape alive in the vectors, and returns a pointer
    // that BareWorld still owns. Mass 0 makes the body static and leaves its inertia at zero, as
    // for the ground and the boom head.
    btRigidBody* add(float mass, std::unique_ptr<btCollisionShape> shape, btVector3 at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) {
            shape->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform.setOrigin(at);
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        shapes_.push_back(std::move(shape));
        world_.addRigidBody(bodies_.back().get());
        return bodies_.back().get();
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    // Must stay below the four members it is built from, and above the bodies and shapes.
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    btRaycastVehicle::btVehicleTuning tuning_;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    std::unique_ptr<btGeneric6DofSpring2Constraint> rope_;
};

// Follows BM_StepOurs, with the same 200 untimed settling steps, so the two times can be divided.
void BM_StepBareBullet(benchmark::State& state) {
    auto world = std::make_unique<BareWorld>();
    for (int i = 0; i < 200; ++i) {
        world->step();
    }
    for (auto _ : state) {
        world->step();
    }
}
BENCHMARK(BM_StepBareBullet);

} // namespace

BENCHMARK_MAIN();
