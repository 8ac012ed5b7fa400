#pragma once
// Bullet's discrete dynamics world, stepping to the same numbers with less work on what rests.
//
// Every step Bullet predicts where each body will be and recomputes the bounds of every object,
// the street's static solids and the cars asleep ahead included, and finds the numbers of the step
// before. Here an object at rest keeps what its last pass computed for as long as its transforms
// are the ones it was computed from: a static object until it is moved, a body asleep at zero
// velocity until it is moved or woken. The broadphase still sees each object every step, with the
// bounds it already holds: Bullet moves an object it has not seen for two steps into its other
// tree, which would change the order in which pairs are found, and so the simulation.
//
// Bullet also predicts each awake body three times a step (for its bounds, for continuous collision
// and to move it), and the rotation it predicts is a function of the basis, the angular velocity and
// the step alone: a body that does not turn, as a car driving straight, keeps its basis step after
// step. Each body keeps its last rotation step and reuses it while those three are the same, and a
// prediction that only measures a motion for continuous collision is left out for a body that does
// not ask for continuous collision.
//
// An object's shape is not changed while it is in the world (the scene builds a new object instead).
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::physics_detail {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration);

    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void removeRigidBody(btRigidBody* body) override;
    void updateAabbs() override;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;
    void saveKinematicState(btScalar timeStep) override;

private:
    // The rotation of a body's last prediction, and what it was computed from.
    struct Turn {
        btMatrix3x3 from = btMatrix3x3::getIdentity();
        btVector3 rate{0, 0, 0};
        btScalar step = 0;
        btMatrix3x3 to = btMatrix3x3::getIdentity();
        bool known = false;
    };
    // What an object's last pass computed from: its transforms then, and which results still hold.
    struct Rest {
        btTransform world = btTransform::getIdentity();
        btTransform interpolation = btTransform::getIdentity();
        bool predicted = false;  // `interpolation` was predicted from `world` at zero velocity
        bool bounded = false;    // the broadphase holds the bounds of these transforms
        Turn turn;
        bool sameAs(const btCollisionObject& o) const;
        // Keeps the object's transforms; what held for others no longer does.
        void take(const btCollisionObject& o);
    };
    Rest& rest(const btCollisionObject& o) { return _rests[std::size_t(o.getUserIndex3())]; }
    void release(btCollisionObject& o);
    // Bullet's predictIntegratedTransform, with the rotation of the body's last prediction reused.
    void predict(btRigidBody& body, btScalar step, btTransform& predicted);
    // Whether Bullet's continuous collision may clamp this body's motion in this step.
    bool asksForContinuousCollision(const btRigidBody& body) const;

    std::vector<Rest> _rests;  // by the slot kept in each object's third user index
    std::vector<int> _freeSlots;
};

}  // namespace engine::physics_detail
