#include "core/PassedFader.h"

#include <algorithm>

#include "core/CoinSpawner.h"
#include "core/Game.h"
#include "core/PowerUpsSpawner.h"
#include "engine/object.h"
#include "engine/world.h"

namespace {
// Objects whose far end lies this much behind the camera are out of its sight.
constexpr float kBehindSight = 1.0f;
// The walk down a container stops after this many out of sight in a row. Containers are laid in order
// along the street, but cars drive back past what was laid before them, so one car behind the camera
// does not mean everything older is.
constexpr int kOutOfSightRun = 8;
// Nothing laid on the street reaches further than this from its own origin along the street (cars,
// the longest, reach 1.9), so an object whose origin lies this far ahead of the trigger volume can
// still be hit: it has never been faded and needs no look at its parts; one whose origin lies this far
// behind sight is out of it, and needs no look either.
constexpr float kLongestReach = 5.0f;
}  // namespace

PassedFader::PassedFader() {
    // Room for the parts of the largest object laid, so that fading it allocates nothing.
    _colliders.reserve(32);
    _meshes.reserve(64);
    _labels.reserve(16);
}

void PassedFader::reflect(engine::TypeBuilder& t) {
    t.field("_containers", &PassedFader::_containers);
    t.field("_fadeBy", &PassedFader::_fadeBy);
}

float PassedFader::opacity(float behindTrigger, float toCamera, float fadeBy) {
    if (behindTrigger <= 0.0f) return 1.0f;
    if (toCamera <= 0.0f || fadeBy <= 0.0f) return 0.0f;
    const float travelled = behindTrigger / (behindTrigger + toCamera);
    return std::clamp(1.0f - travelled / fadeBy, 0.0f, 1.0f);
}

engine::Object* PassedFader::container(std::size_t i) {
    if (_found.size() < _containers.size()) _found.resize(_containers.size());
    // A new run replaces the containers; the handle then reads none and the new one is looked up.
    if (!_found[i]) _found[i] = world().find(_containers[i]);
    return _found[i].get();
}

PassedFader::Extent PassedFader::extentOf(engine::Object& o) {
    const float z = o.position().z;
    Extent e{z, z};
    bool any = false;
    _colliders.clear();
    o.getComponentsInChildren(_colliders);
    for (engine::Collider* c : _colliders) {
        float half = 0.0f;
        if (auto* box = dynamic_cast<engine::BoxCollider*>(c))
            half = box->size().z * 0.5f;
        else if (auto* sphere = dynamic_cast<engine::SphereCollider*>(c))
            half = sphere->radius();
        const float centre = c->object().position().z + c->center().z;
        e.nearZ = any ? std::min(e.nearZ, centre - half) : centre - half;
        e.farZ = any ? std::max(e.farZ, centre + half) : centre + half;
        any = true;
    }
    return e;
}

bool PassedFader::taken(engine::Object& o) const {
    // Coins first: they outnumber every other pickup.
    if (auto* c = o.getComponent<CoinController>()) return c->taken();
    if (auto* p = o.getComponent<PowerUpController>()) return p->taken();
    return false;
}

void PassedFader::setOpacity(engine::Object& o, float alpha) {
    _meshes.clear();
    o.getComponentsInChildren(_meshes);
    for (engine::MeshRenderer* m : _meshes) {
        engine::Vec4 c = m->color();
        if (c.w == alpha) continue;
        c.w = alpha;
        m->setColor(c);
    }
    _labels.clear();
    o.getComponentsInChildren(_labels);
    for (engine::TextLabel* l : _labels) {
        engine::Vec4 c = l->color();
        if (c.w == alpha) continue;
        c.w = alpha;
        l->setColor(c);
        engine::Vec4 outline = l->outlineColor();
        outline.w = std::min(outline.w, alpha);
        l->setOutlineColor(outline);
    }
}

void PassedFader::onLateUpdate() {
    Game* game = Game::Instance();
    engine::Object* skater = game ? game->getSkater() : nullptr;
    engine::Object* trigger = skater ? skater->findChild("Model/Collider") : nullptr;
    if (!trigger) return;
    float triggerBack = trigger->position().z;
    if (auto* box = trigger->getComponent<engine::BoxCollider>()) triggerBack += box->center().z - box->size().z * 0.5f;
    const float cameraZ = object().position().z;
    const float sightBack = cameraZ - kBehindSight;
    for (std::size_t i = 0; i < _containers.size(); ++i) {
        const engine::Object* c = container(i);
        if (!c) continue;
        const std::vector<engine::Object*>& laid = c->children();
        int outOfSight = 0;
        for (auto it = laid.rbegin(); it != laid.rend() && outOfSight < kOutOfSightRun; ++it) {
            engine::Object& o = **it;
            if (o.position().z - kLongestReach > triggerBack && !taken(o)) {
                outOfSight = 0;
                continue;
            }
            if (o.position().z + kLongestReach < sightBack) {
                ++outOfSight;
                continue;
            }
            const Extent e = extentOf(o);
            if (e.farZ < sightBack) {
                ++outOfSight;
                continue;
            }
            outOfSight = 0;
            // A taken pickup counts as passed from the moment it is taken.
            const bool wasTaken = taken(o);
            const float behind = wasTaken ? std::max(triggerBack - e.farZ, 1e-3f) : triggerBack - e.farZ;
            // What can still be hit has never been faded: it keeps its authored look.
            if (behind <= 0.0f) continue;
            setOpacity(o, opacity(behind, e.nearZ - cameraZ, _fadeBy));
        }
    }
}
