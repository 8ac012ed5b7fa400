/*
 * Makes a fixed set of box strokes at the start and moves them towards the camera every late
 * update. A stroke that passes the near limit goes back by the whole depth range, and its round
 * number rises so that it gets a new place across the view. The skater's forward velocity sets how
 * far the strokes move, while its share of the speed range sets how opaque they are.
 */
#include "core/WindStreaks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/Game.h"
#include "core/SpeedShare.h"
#include "engine/mesh.h"
#include "engine/object.h"
#include "engine/rigidbody.h"
#include "engine/time.h"
#include "engine/world.h"

namespace {

// A number in [0, 1) from a stroke's index, its round and which coordinate it is for.
float scatter(int index, int round, int axis) {
    // Unsigned arithmetic wraps on overflow, so the same three numbers give the same result on
    // every platform.
    std::uint32_t h = static_cast<std::uint32_t>(index) * 73856093u ^ static_cast<std::uint32_t>(round) * 19349663u ^
                      static_cast<std::uint32_t>(axis) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and 1 is
    // never reached.
    return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
}

}  // namespace

void WindStreaks::reflect(engine::TypeBuilder& t) {
    t.field("_count", &WindStreaks::_count);
    t.field("_length", &WindStreaks::_length);
    t.field("_thickness", &WindStreaks::_thickness);
    t.field("_near", &WindStreaks::_near);
    t.field("_far", &WindStreaks::_far);
    t.field("_clearX", &WindStreaks::_clearX);
    t.field("_spreadX", &WindStreaks::_spreadX);
    t.field("_rush", &WindStreaks::_rush);
    t.field("_fromShare", &WindStreaks::_fromShare);
    t.field("_alpha", &WindStreaks::_alpha);
}

void WindStreaks::onStart() {
    // A negative count makes no strokes, and more than 64 are cut to 64.
    const int count = std::clamp(_count, 0, 64);
    for (int i = 0; i < count; ++i) {
        engine::Object* stroke = world().createObject("Streak" + std::to_string(i), &object());
        auto* r = stroke->addComponent<engine::MeshRenderer>();
        r->setShape(engine::MeshShape::Box);
        r->setSize({_thickness, _thickness, _length});
        r->setVisible(false);
        _strokes.emplace_back(stroke);
        // Both vectors grow together before place is called, because place reads them at the same
        // index.
        _rounds.push_back(0);
        // Spread along the way at the start, so that they do not arrive together.
        place(i, _near + (_far - _near) * scatter(i, 0, 3));
    }
}

void WindStreaks::place(int index, float z) {
    engine::Object* stroke = _strokes[static_cast<std::size_t>(index)].get();
    if (!stroke) return;
    const int round = _rounds[static_cast<std::size_t>(index)];
    // Even strokes lie on the positive side and odd ones on the negative. With a clear width of 1
    // and a spread of 2, x runs from 1 up to 3 on either side.
    const float side = index % 2 == 0 ? 1.0f : -1.0f;
    const float x = side * (_clearX + _spreadX * scatter(index, round, 0));
    const float y = -0.6f + 2.0f * scatter(index, round, 1);
    stroke->setLocalPosition({x, y, z});
}

std::vector<engine::MeshRenderer*> WindStreaks::streaks() const {
    std::vector<engine::MeshRenderer*> out;
    for (const auto& s : _strokes)
        if (engine::Object* o = s.get())
            if (auto* r = o->getComponent<engine::MeshRenderer>()) out.push_back(r);
    return out;
}

void WindStreaks::onLateUpdate() {
    const float share = skaterSpeedShare();
    // With a start of 0.3, a share of 0.65 gives 0.35 / 0.7 = 0.5, half the full opacity. A start
    // of 1 or more gives 0, which also avoids dividing by zero.
    const float strength =
        _fromShare < 1.0f ? std::clamp((share - _fromShare) / (1.0f - _fromShare), 0.0f, 1.0f) : 0.0f;
    const Game* game = Game::Instance();
    const engine::Object* skater = game ? game->getSkater() : nullptr;
    const auto* body = skater ? skater->getComponent<engine::Rigidbody>() : nullptr;
    // Without a game, skater or body the strokes stand still, and backward motion counts as zero.
    // At speed 10, rush 1.4 and a frame of 0.02 s the step is 0.28.
    const float step = (body ? std::max(body->velocity().z, 0.0f) : 0.0f) * _rush * time().deltaTime;
    for (std::size_t i = 0; i < _strokes.size(); ++i) {
        engine::Object* stroke = _strokes[i].get();
        if (!stroke) continue;
        float z = stroke->localPosition().z - step;
        if (z < _near) {
            // The round has to rise before place, which derives x and y from it; otherwise the
            // stroke would come back on the same line.
            ++_rounds[i];
            // Adding the range instead of setting the far limit keeps the overshoot, and so the
            // spacing: between 1 and 12, a stroke at 0.9 goes to 11.9.
            z += _far - _near;
            place(static_cast<int>(i), z);
        } else {
            stroke->setLocalPosition({stroke->localPosition().x, stroke->localPosition().y, z});
        }
        auto* r = stroke->getComponent<engine::MeshRenderer>();
        r->setVisible(strength > 0.0f);
        r->material().setColor({1.0f, 1.0f, 1.0f, _alpha * strength});
    }
}
