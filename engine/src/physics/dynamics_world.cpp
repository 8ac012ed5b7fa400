#include "physics/dynamics_world.h"

#include "physics/float_bits.h"

namespace engine::physics_detail {
namespace {

// Static, or a body asleep: no step of Bullet's moves it (a static object is ISLAND_SLEEPING too).
bool resting(const btCollisionObject& o) {
    return o.getActivationState() == ISLAND_SLEEPING;
}

// Bullet sets a sleeping body's velocities to zero every step; damping leaves zero as it is.
bool atZeroVelocity(const btRigidBody& body) {
    return isPositiveZero(body.getLinearVelocity()) && isPositiveZero(body.getAngularVelocity());
}

}  // namespace

bool DynamicsWorld::Rest::sameAs(const btCollisionObject& o) const {
    return sameBits(world, o.getWorldTransform()) && sameBits(interpolation, o.getInterpolationWorldTransform());
}

void DynamicsWorld::Rest::take(const btCollisionObject& o) {
    if (sameAs(o)) return;
    world = o.getWorldTransform();
    interpolation = o.getInterpolationWorldTransform();
    predicted = false;
    bounded = false;
}

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                             btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    // The street has a few dozen objects in the simulation at a time: room for many more, taken once,
    // so that objects coming and going in a frame that makes nothing allocate nothing here.
    _rests.reserve(512);
    _freeSlots.reserve(512);
}

void DynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    // A new proxy starts with bounds of its own, without the contact margin the pass adds.
    int slot;
    if (_freeSlots.empty()) {
        slot = int(_rests.size());
        _rests.emplace_back();
    } else {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
        _rests[std::size_t(slot)] = Rest{};
    }
    object->setUserIndex3(slot);
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
}

void DynamicsWorld::release(btCollisionObject& o) {
    if (o.getWorldArrayIndex() < 0) return;  // not in this world
    _freeSlots.push_back(o.getUserIndex3());
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* object) {
    if (!btRigidBody::upcast(object)) release(*object);  // a body goes through removeRigidBody
    btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    release(*body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

void DynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        Rest& r = rest(*o);
        if (resting(*o) && r.bounded && r.sameAs(*o)) {
            // The same bounds as the broadphase holds, handed over again as Bullet's pass would.
            btBroadphaseProxy* proxy = o->getBroadphaseHandle();
            m_broadphasePairCache->setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, m_dispatcher1);
            continue;
        }
        updateSingleAabb(o);
        // An object whose bounds were out of range has been taken out of the simulation instead.
        if (resting(*o)) r.take(*o);
        r.bounded = resting(*o);
    }
}

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        Rest& r = rest(*body);
        const bool atRest = resting(*body) && atZeroVelocity(*body);
        if (atRest && r.predicted && r.sameAs(*body)) continue;
        // Without damping Bullet multiplies the velocities by pow(1, step), exactly 1 (the scene never
        // switches on Bullet's additional damping).
        if (body->getLinearDamping() != 0 || body->getAngularDamping() != 0) body->applyDamping(timeStep);
        predict(*body, timeStep, body->getInterpolationWorldTransform());
        if (atRest) r.take(*body);
        r.predicted = atRest;
    }
}

void DynamicsWorld::predict(btRigidBody& body, btScalar step, btTransform& predicted) {
    Turn& turn = rest(body).turn;
    const btTransform& now = body.getWorldTransform();
    if (turn.known && sameBits(turn.from, now.getBasis()) && sameBits(turn.rate, body.getAngularVelocity()) &&
        sameBits(turn.step, step)) {
        // Bullet's own sum for the origin (btTransformUtil::integrateTransform).
        predicted.setOrigin(now.getOrigin() + body.getLinearVelocity() * step);
        predicted.setBasis(turn.to);
        return;
    }
    body.predictIntegratedTransform(step, predicted);
    turn = {now.getBasis(), body.getAngularVelocity(), step, predicted.getBasis(), true};
}

bool DynamicsWorld::asksForContinuousCollision(const btRigidBody& body) const {
    return getDispatchInfo().m_useContinuous && body.getCcdSquareMotionThreshold() != 0;
}

// Bullet's pass, body by body in its order; a body without continuous collision has no contact to
// predict, and the motion Bullet would predict for it is only compared with its (zero) threshold.
void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (asksForContinuousCollision(*body))
            createPredictiveContactsInternal(&body, 1, timeStep);
        else
            body->setHitFraction(1.0f);
    }
}

// Bullet's pass, body by body in its order, with the prediction above for the bodies whose motion
// continuous collision does not clamp.
void DynamicsWorld::integrateTransforms(btScalar timeStep) {
    if (m_applySpeculativeContactRestitution) {  // the game does not switch this on
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        return;
    }
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (asksForContinuousCollision(*body)) {
            integrateTransformsInternal(&body, 1, timeStep);
            continue;
        }
        body->setHitFraction(1.0f);
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        predict(*body, timeStep, predicted);
        body->proceedToTransform(predicted);
    }
}

// Bullet works out each step every kinematic object's velocity from where it was the step before, for
// the contacts it pushes in. A trigger (no contact response) pushes nothing and its velocity is never
// read: the coins and power-ups of the street, always awake and often turning, are left out.
void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject() &&
            body->hasContactResponse())
            body->saveKinematicState(timeStep);
    }
}

}  // namespace engine::physics_detail
