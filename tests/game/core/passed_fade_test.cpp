// What the skater has passed, or taken, fades out before it reaches the camera, in every view; what it
// can still hit stays fully drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CameraController.h"
#include "core/PassedFader.h"
#include "engine/colliders.h"
#include "engine/mesh.h"
#include "game/core/run_fixture.h"

namespace {

struct Span {
    float nearZ = 1e9f, farZ = -1e9f;
};

// The object's extent along the street: its colliders, as the skater meets them.
Span spanOf(engine::Object& o) {
    Span s;
    std::vector<engine::BoxCollider*> boxes;
    o.getComponentsInChildren(boxes);
    for (const engine::BoxCollider* b : boxes) {
        const float z = b->object().position().z + b->center().z;
        s.nearZ = std::min(s.nearZ, z - b->size().z * 0.5f);
        s.farZ = std::max(s.farZ, z + b->size().z * 0.5f);
    }
    std::vector<engine::SphereCollider*> spheres;
    o.getComponentsInChildren(spheres);
    for (const engine::SphereCollider* c : spheres) {
        const float z = c->object().position().z + c->center().z;
        s.nearZ = std::min(s.nearZ, z - c->radius());
        s.farZ = std::max(s.farZ, z + c->radius());
    }
    return s;
}

std::pair<float, float> alphaRange(engine::Object& o) {
    std::vector<engine::MeshRenderer*> meshes;
    o.getComponentsInChildren(meshes);
    float low = 1.0f, high = 0.0f;
    for (const engine::MeshRenderer* m : meshes) {
        low = std::min(low, m->color().w);
        high = std::max(high, m->color().w);
    }
    return {low, high};
}

struct Case {
    const char* what;
    float x;  // where it is laid across the street; the skater rides the centre lane
    bool taken;
};

TEST(PassedFade, WhatCanNoLongerBeHitIsGoneBeforeItReachesTheCameraInEveryView) {
    for (const Case c : {Case{"ObstacleDuckBar", 0.0f, false}, Case{"ObstacleCratesLeft", 0.0f, false},
                         Case{"HardDumpstersSides", 0.0f, false}, Case{"CarRed", 2.0f, false},
                         Case{"Multiplicador", 0.0f, true}, Case{"Coin", 0.0f, true}}) {
        for (int view = 0; view < 4; ++view) {
            SCOPED_TRACE(std::string(c.what) + ", view " + std::to_string(view));
            run_test::RunScene run({.invulnerable = true});  // it watches the picture, not the fall
            run.withoutTraffic();
            run.world.find("Main Camera")->getComponent<CameraController>()->_indiceCamara = view;
            run.placeSkater(0.0f, 300.0f);
            run.frames(20);  // the spawners catch up with the skater, one row or batch a frame
            const float ahead = run.skaterObject().position().z + 25.0f;
            // Into the container its spawner would have laid it in, where the fader looks.
            const std::string where = std::string(c.what) == "Coin" ? "Coins" : c.taken ? "PowerUps" : "Obstacles";
            engine::Object* container = run.world.find(where);
            if (!container) container = run.world.createObject(where);
            const engine::Handle<engine::Object> thing = run.world.instantiate(
                {c.what}, {c.x, c.taken ? 1.0f : 0.0f, ahead}, engine::Quat(1, 0, 0, 0), container);
            ASSERT_TRUE(thing);
            engine::Object& trigger = run.triggerVolume();
            const float triggerHalf = trigger.getComponent<engine::BoxCollider>()->size().z * 0.5f;
            engine::Object& camera = *run.world.find("Main Camera");
            bool reachedCamera = false, faded = false;
            for (int frame = 0; frame < 600 && !reachedCamera && thing; ++frame) {
                run.frames(1);
                if (!thing) break;
                const Span s = spanOf(*thing.get());
                const auto [low, high] = alphaRange(*thing.get());
                const bool hittable = s.farZ >= trigger.position().z - triggerHalf;
                if (hittable && !c.taken) {
                    ASSERT_EQ(low, 1.0f) << "faded while it can still be hit, frame " << frame;
                }
                faded = faded || high < 1.0f;
                if (s.nearZ <= camera.position().z) {
                    reachedCamera = true;
                    EXPECT_EQ(high, 0.0f) << "still drawn as it reaches the camera";
                }
            }
            EXPECT_TRUE(reachedCamera);
            EXPECT_TRUE(faded);
        }
    }
}

TEST(PassedFade, OpacityFallsFromTheTriggerToTheCamera) {
    struct Row {
        float behind, toCamera, opacity;
    };
    for (const Row r : {Row{-1.0f, 6.0f, 1.0f}, Row{0.0f, 6.0f, 1.0f}, Row{1.0f, 4.0f, 0.6f}, Row{2.0f, 2.0f, 0.0f},
                        Row{3.0f, 0.5f, 0.0f}, Row{0.5f, -0.1f, 0.0f}})
        EXPECT_NEAR(PassedFader::opacity(r.behind, r.toCamera, 0.5f), r.opacity, 1e-5f)
            << r.behind << ", " << r.toCamera;
}

}  // namespace
