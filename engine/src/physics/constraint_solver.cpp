/*
 * Prepares the solver's bodies for a solve, adding to each one with mass the gyroscopic terms its
 * flags ask for, and skips the implicit body-frame term where it could not change the result.
 */
#include "physics/constraint_solver.h"

#include "physics/float_bits.h"

namespace engine::physics_detail {

// Bullet's pass (btSequentialImpulseConstraintSolver::convertBodies), body by body in its order.
void ConstraintSolver::convertBodies(btCollisionObject** bodies, int numBodies, const btContactSolverInfo& info) {
    // The companion id is a body's index in the solver pool. An index left from the last solve
    // would be taken as valid, so all are cleared before any body is converted.
    for (int i = 0; i < numBodies; ++i) bodies[i]->setCompanionId(-1);
#if BT_THREADSAFE
    m_kinematicBodyUniqueIdToSolverBodyTable.resize(0);
#endif
    m_tmpSolverBodyPool.reserve(numBodies + 1);
    m_tmpSolverBodyPool.resizeNoInitialize(0);  // emptied, as Bullet's resize(0) does for this plain type
    for (int i = 0; i < numBodies; ++i) {
        const int id = getOrInitSolverBody(*bodies[i], info.m_timeStep);
        btRigidBody* body = btRigidBody::upcast(bodies[i]);
        // Static and kinematic bodies have zero inverse mass, so no torque impulse applies.
        if (!body || body->getInvMass() == 0) continue;
        btSolverBody& solverBody = m_tmpSolverBodyPool[id];
        const int flags = body->getFlags();
        if (flags & BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT) {
            const btVector3 force = body->computeGyroscopicForceExplicit(info.m_maxGyroscopicForce);
            solverBody.m_externalTorqueImpulse -= force * body->getInvInertiaTensorWorld() * info.m_timeStep;
        }
        if (flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD)
            solverBody.m_externalTorqueImpulse += body->computeGyroscopicImpulseImplicit_World(info.m_timeStep);
        // Signs matter: -0 + 0 is +0, so a carried -0 must still go through the sum.
        if ((flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY) &&
            !(isPositiveZero(body->getAngularVelocity()) && isPositiveZero(solverBody.m_externalTorqueImpulse)))
            solverBody.m_externalTorqueImpulse += body->computeGyroscopicImpulseImplicit_Body(info.m_timeStep);
    }
}

}  // namespace engine::physics_detail
