// The engine's dynamics world and constraint solver skip Bullet's work on what rests or does not
// turn, and must step to exactly Bullet's numbers: the same scene stepped in both, compared bit for
// bit at every step (transforms, predicted transforms, velocities, sleep, the broadphase's bounds
// and the order of its pairs).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "physics/constraint_solver.h"
#include "physics/dynamics_world.h"

namespace {

struct Scene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btBoxShape ground{btVector3(20, 1, 200)};
    btBoxShape box{btVector3(0.8f, 0.7f, 1.9f)};
    btSphereShape ball{0.5f};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    ~Scene() {
        for (const auto& b : bodies)
            if (b->getBroadphaseHandle()) world->removeRigidBody(b.get());
    }

    template <class World, class Solver>
    static std::unique_ptr<Scene> make() {
        auto s = std::make_unique<Scene>();
        s->solver = std::make_unique<Solver>();
        s->world = std::make_unique<World>(&s->dispatcher, &s->broadphase, s->solver.get(), &s->configuration);
        s->world->setGravity(btVector3(0, -30, 0));
        s->fill();
        return s;
    }

    btRigidBody& add(btCollisionShape& shape, float mass, const btVector3& at, bool gravity = true) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        auto body =
            std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, &shape, inertia));
        body->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), 0.3f * float(bodies.size())), at));
        if (!gravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        world->addRigidBody(body.get());
        if (!gravity) body->setGravity(btVector3(0, 0, 0));
        bodies.push_back(std::move(body));
        return *bodies.back();
    }

    // The street in small: the ground and solids beside it, boxes dropped to rest on it, a car held
    // in the air ahead, a ball, a pusher moved from outside, a car that cannot turn driven at the
    // boxes from the start, a fast ball under continuous collision, and a box with damping.
    void fill() {
        add(ground, 0, btVector3(0, -1, 0));
        for (int i = 0; i < 3; ++i) add(box, 0, btVector3(-6.0f + 6.0f * float(i), 0.7f, 30.0f + 10.0f * float(i)));
        for (int i = 0; i < 5; ++i)
            add(box, 1200, btVector3(-4.0f + 2.0f * float(i), 3.0f + float(i), 5.0f * float(i)));
        add(box, 1200, btVector3(0, 0.85f, 80), false);  // waits in the air, drives later
        add(ball, 5, btVector3(1, 6, 12));
        btRigidBody& pusher = add(box, 0, btVector3(8, 0.7f, 0));
        pusher.setCollisionFlags(pusher.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        pusher.setActivationState(DISABLE_DEACTIVATION);
        btRigidBody& driven = add(box, 1200, btVector3(2, 0.75f, 60), false);
        driven.setAngularFactor(btVector3(0, 0, 0));
        btRigidBody& fast = add(ball, 5, btVector3(-6, 0.7f, 0), false);  // shot at the first solid
        fast.setLinearVelocity(btVector3(0, 0, 240));
        fast.setCcdMotionThreshold(0.1f);
        fast.setCcdSweptSphereRadius(0.2f);
        add(box, 1200, btVector3(5, 4, 45)).setDamping(0.2f, 0.4f);  // slowed by the air as it falls
    }

    // What game code does between steps, the same in both scenes.
    void meddle(int step) {
        btRigidBody& solid = *bodies[2];
        btRigidBody& car = *bodies[9];
        btRigidBody& pusher = *bodies[11];
        btRigidBody& driven = *bodies[12];
        if (step < 600) driven.setLinearVelocity(btVector3(0, 0, -15));  // as a car's controller does
        if (step >= 990 && step <= 1010) {  // the ball held spinning in the air, across a change of step
            btRigidBody& ball = *bodies[10];
            ball.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(1, 6, 12)));
            ball.setLinearVelocity(btVector3(0, 0, 0));
            ball.setAngularVelocity(btVector3(0, 2, 0));
            ball.activate(true);
        }
        const auto shoot = [&](const btVector3& from) {
            btRigidBody& fast = *bodies[13];
            fast.setWorldTransform(btTransform(btQuaternion::getIdentity(), from));
            fast.setLinearVelocity(btVector3(0, 0, 240));
            fast.activate(true);
        };
        // The fast ball shot again from where it started, and once at a box close ahead, where its motion
        // is clamped.
        if (step % 150 == 0) shoot(btVector3(-6, 0.7f, 0));
        if (step == 75) shoot(btVector3(2, 0.75f, 9));
        if (step % 97 == 0) {  // a static solid moved, and its bounds handed over at once
            btTransform t = solid.getWorldTransform();
            t.setOrigin(t.getOrigin() + btVector3(0.25f, 0, -0.5f));
            solid.setWorldTransform(t);
            world->updateSingleAabb(&solid);
        }
        if (step == 400) {  // the car sets off toward the boxes
            car.setLinearVelocity(btVector3(0, 0, -20));
            car.activate(true);
        }
        if (step >= 500 && step < 700) {  // the pusher drives through the resting boxes
            btTransform t = pusher.getWorldTransform();
            t.setOrigin(t.getOrigin() + btVector3(-0.1f, 0, 0.1f));
            pusher.setWorldTransform(t);
        }
        if (step == 300) bodies[6]->setLinearVelocity(btVector3(0, 0, 5));  // asleep, and not woken
        // Taken out and put back while asleep: a resting box, and a static solid.
        if (step == 800) world->removeRigidBody(bodies[4].get());
        if (step == 820) world->addRigidBody(bodies[4].get());
        if (step == 840) world->removeRigidBody(bodies[3].get());
        if (step == 860) world->addRigidBody(bodies[3].get());
        if (step == 900) {  // a body put somewhere else while asleep
            btTransform t = bodies[5]->getWorldTransform();
            t.setOrigin(t.getOrigin() + btVector3(0, 2, 0));
            bodies[5]->setWorldTransform(t);
            bodies[5]->setInterpolationWorldTransform(t);
        }
    }
};

void addBits(std::vector<std::uint32_t>& out, const btVector3& v) {
    for (int i = 0; i < 3; ++i) out.push_back(std::bit_cast<std::uint32_t>(v[i]));
}

void addBits(std::vector<std::uint32_t>& out, const btTransform& t) {
    for (int r = 0; r < 3; ++r) addBits(out, t.getBasis()[r]);
    addBits(out, t.getOrigin());
}

// Everything the next step starts from, as bits.
std::vector<std::uint32_t> state(const Scene& s) {
    std::vector<std::uint32_t> out;
    for (const auto& b : s.bodies) {
        addBits(out, b->getWorldTransform());
        addBits(out, b->getInterpolationWorldTransform());
        addBits(out, b->getLinearVelocity());
        addBits(out, b->getAngularVelocity());
        out.push_back(std::uint32_t(b->getActivationState()));
        if (const btBroadphaseProxy* p = b->getBroadphaseHandle()) {
            addBits(out, p->m_aabbMin);
            addBits(out, p->m_aabbMax);
        }
    }
    const btBroadphasePairArray& pairs = s.world->getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        out.push_back(std::uint32_t(pairs[i].m_pProxy0->getUid()));
        out.push_back(std::uint32_t(pairs[i].m_pProxy1->getUid()));
    }
    return out;
}

int asleep(const Scene& s) {
    int n = 0;
    for (const auto& b : s.bodies)
        if (b->getInvMass() > 0 && b->getActivationState() == ISLAND_SLEEPING) ++n;
    return n;
}

TEST(DynamicsWorld, StepsToBulletsOwnNumbersWhileSkippingWorkOnWhatRestsOrDoesNotTurn) {
    auto bullet = Scene::make<btDiscreteDynamicsWorld, btSequentialImpulseConstraintSolver>();
    auto ours = Scene::make<engine::physics_detail::DynamicsWorld, engine::physics_detail::ConstraintSolver>();
    int mostAsleep = 0;
    for (int step = 1; step <= 1200; ++step) {
        bullet->meddle(step);
        ours->meddle(step);
        // A stretch of shorter steps: what a step predicts depends on its length.
        const float dt = step > 1000 && step <= 1040 ? 1.0f / 120.0f : 1.0f / 60.0f;
        bullet->world->stepSimulation(dt, 0, dt);
        ours->world->stepSimulation(dt, 0, dt);
        ASSERT_EQ(state(*bullet), state(*ours)) << "step " << step;
        ASSERT_EQ(asleep(*bullet), asleep(*ours));
        mostAsleep = std::max(mostAsleep, asleep(*ours));
    }
    // The boxes and the waiting car did fall asleep, so the skipping was tried.
    EXPECT_GE(mostAsleep, 6);
}

}  // namespace
