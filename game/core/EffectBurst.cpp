/*
 * Moves the object's children as simple particles. collectPieces records each child's starting
 * pose once, launch replaces the default upward velocity with a random one, and onUpdate
 * integrates motion, spin and scale until the age reaches the lifetime. Both launch and onStart
 * collect, so either may come first.
 */
#include "core/EffectBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/portable_math.h"
#include "engine/time.h"
#include "engine/world.h"

void EffectBurst::reflect(engine::TypeBuilder& t) {
    t.field("_speed", &EffectBurst::_speed);
    t.field("_rise", &EffectBurst::_rise);
    t.field("_gravity", &EffectBurst::_gravity);
    t.field("_spread", &EffectBurst::_spread);
    t.field("_lifetime", &EffectBurst::_lifetime);
    t.field("_spinSpeed", &EffectBurst::_spinSpeed);
}

void EffectBurst::collectPieces() {
    // A second collection would list every child twice and so move it twice a frame.
    if (!_pieces.empty()) return;
    for (engine::Object* child : object().children())
        _pieces.push_back({child, {0.0f, _rise, 0.0f}, {}, child->localEulerAngles(), child->localScale()});
}

void EffectBurst::launch(engine::Random& random) {
    collectPieces();
    for (Piece& p : _pieces) {
        // A direction in the upper half, narrowed toward the vertical by the spread.
        const float around = random.range(0.0f, 6.2831853f);
        // Tilt is measured from the vertical: a spread of 0.5 allows up to 45 degrees.
        const float tilt = random.range(0.0f, 1.5707963f * std::clamp(_spread, 0.0f, 1.0f));
        const float speed = _speed * random.range(0.45f, 1.0f);
        p.velocity = {engine::portable::sin(tilt) * engine::portable::cos(around) * speed,
                      engine::portable::cos(tilt) * speed + _rise,
                      engine::portable::sin(tilt) * engine::portable::sin(around) * speed};
        p.spin = {random.range(-_spinSpeed, _spinSpeed), random.range(-_spinSpeed, _spinSpeed),
                  random.range(-_spinSpeed, _spinSpeed)};
    }
    _launched = true;
}

void EffectBurst::onStart() {
    collectPieces();
}

void EffectBurst::onUpdate() {
    const float dt = time().unscaledDeltaTime;
    _age += dt;
    // With no children there is nothing to show, so the object goes on its first update.
    if (_age >= _lifetime || _pieces.empty()) {
        world().destroy(&object());
        return;
    }
    // Full size for the first third, then shrinking to nothing.
    const float left = std::clamp((_lifetime - _age) / (_lifetime * (2.0f / 3.0f)), 0.0f, 1.0f);
    for (Piece& p : _pieces) {
        engine::Object* piece = p.object.get();
        if (!piece) continue;
        p.velocity.y -= _gravity * dt;
        piece->setLocalPosition(piece->localPosition() + p.velocity * dt);
        if (_launched) {
            p.angles += p.spin * dt;
            piece->setLocalEulerAngles(p.angles);
        }
        // Scaled from the recorded size, since shrinking the current one would compound each
        // frame. With a lifetime of 0.5, age 0.25 gives 0.25 / 0.333, or 0.75 of full size.
        piece->setLocalScale(p.scale * left);
    }
}
