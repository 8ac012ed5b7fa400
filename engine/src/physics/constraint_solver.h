#pragma once
// Bullet's sequential impulse solver, solving to the same numbers with less work on bodies that do
// not turn.
//
// Before it solves, Bullet works out each body's gyroscopic impulse (the torque a spinning body
// feels from its own shape) and adds it to the torque impulse the body already carries. For a body
// at exactly zero angular velocity, such as a car that cannot turn, that impulse comes out as zeros
// (of either sign) through two quaternion rotations and a 3×3 solve; and a carried impulse of
// positive zeros plus any zero is positive zeros again. Such a body skips the computation.
#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

class ConstraintSolver final : public btSequentialImpulseConstraintSolver {
protected:
    void convertBodies(btCollisionObject** bodies, int numBodies, const btContactSolverInfo& info) override;
};

}  // namespace engine::physics_detail
