/*
 * Lets Bullet set up its solver rows, then shifts the target of the friction and rolling friction
 * rows by the turn that the step's external torques give the two bodies.
 */
#include "engine/physics/BulletSolver.h"

namespace jobsite::physics {

btScalar BulletSolver::solveGroupCacheFriendlySetup(
    btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
    btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
    btIDebugDraw* debugDrawer) {
    const btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
    // The base setup has to run first: it fills the row pools and the body pool that countTorques
    // reads.
    countTorques(m_tmpSolverContactFrictionConstraintPool);
    countTorques(m_tmpSolverContactRollingFrictionConstraintPool);
    return result;
}

void BulletSolver::countTorques(btConstraintArray& rows) {
    for (int i = 0; i < rows.size(); ++i) {
        btSolverConstraint& row = rows[i];
        // A fixed body's turn is zero; so is a kinematic one's torque.
        const btSolverBody& a = m_tmpSolverBodyPool[row.m_solverBodyIdA];
        const btSolverBody& b = m_tmpSolverBodyPool[row.m_solverBodyIdB];
        const btScalar turn = row.m_relpos1CrossNormal.dot(a.m_externalTorqueImpulse) +
                              row.m_relpos2CrossNormal.dot(b.m_externalTorqueImpulse);
        // m_jacDiagABInv scales the speed to the row's impulse: a turn of 0.02 with a factor of 50
        // takes 1 off m_rhs.
        row.m_rhs -= turn * row.m_jacDiagABInv;
    }
}

} // namespace jobsite::physics
