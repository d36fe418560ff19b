#pragma once
// Inside the physics module only: Bullet's contact and joint solver, with its friction rows
// aiming at the same motion as its other rows.
#include <btBulletDynamicsCommon.h>

namespace jobsite::physics {

// Bullet's friction rows aim at the velocity a body will have after the step's forces, but
// leave out the turn its torques give it; its contact and joint rows count both. A body on
// contacts under a steady torque (a crane's load at the boom head) therefore rolls on its
// contacts in the friction's eyes while the contacts hold the turn back: the friction lets it
// slide by centimetres a minute. This solver counts the torques in the friction rows too.
class BulletSolver : public btSequentialImpulseConstraintSolver {
protected:
    btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                          btPersistentManifold** manifolds, int numManifolds,
                                          btTypedConstraint** constraints, int numConstraints,
                                          const btContactSolverInfo& info,
                                          btIDebugDraw* debugDrawer) override;

private:
    void countTorques(btConstraintArray& rows);
};

} // namespace jobsite::physics
