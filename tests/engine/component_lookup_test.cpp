/*
 * Checks component lookup by exact class and by base class, on one object and down through its
 * children. One object holds a box collider, another a mesh renderer and a sphere collider, and a
 * child adds a second sphere. The same questions are put twice, so that both fresh and remembered
 * answers are compared, including the lookups that must find nothing.
 */
#include <gtest/gtest.h>

#include "engine/colliders.h"
#include "engine/mesh.h"
#include "engine/object.h"
#include "support/engine_world.h"

using testing_support::EngineWorld;

// Lookups remember, per registered type, whether it is the class asked for: the answer must be
// dynamic_cast's for every class, whichever object or class was asked first.
TEST(ComponentLookup, FindsComponentsByTheirOwnClassAndTheirBasesWhateverWasAskedBefore) {
    EngineWorld w;
    engine::Object* box = w->createObject("Box");
    auto* boxCollider = box->addComponent<engine::BoxCollider>();
    engine::Object* ball = w->createObject("Ball");
    auto* mesh = ball->addComponent<engine::MeshRenderer>();
    auto* sphere = ball->addComponent<engine::SphereCollider>();
    engine::Object* inner = w->createObject("Inner");
    inner->setParent(box, false);
    auto* innerSphere = inner->addComponent<engine::SphereCollider>();

    for (int pass = 0; pass < 2; ++pass) {  // the second pass reads remembered answers
        EXPECT_EQ(ball->getComponent<engine::SphereCollider>(), sphere) << pass;
        // The base class is asked for right after the derived one and must find the same
        // component; an answer remembered for one class must not serve for another.
        EXPECT_EQ(ball->getComponent<engine::Collider>(), sphere) << pass;
        EXPECT_EQ(ball->getComponent<engine::BoxCollider>(), nullptr) << pass;
        EXPECT_EQ(ball->getComponent<engine::MeshRenderer>(), mesh) << pass;
        EXPECT_EQ(box->getComponent<engine::Collider>(), boxCollider) << pass;
        EXPECT_EQ(box->getComponent<engine::SphereCollider>(), nullptr) << pass;
        EXPECT_EQ(box->getComponent<engine::MeshRenderer>(), nullptr) << pass;
        std::vector<engine::Collider*> colliders;
        box->getComponentsInChildren(colliders);
        // The order counts too: the object's own component comes before its child's.
        EXPECT_EQ(colliders, (std::vector<engine::Collider*>{boxCollider, innerSphere})) << pass;
        std::vector<engine::SphereCollider*> spheres;
        box->getComponentsInChildren(spheres);
        EXPECT_EQ(spheres, (std::vector<engine::SphereCollider*>{innerSphere})) << pass;
    }
}
