#pragma once
// A burst of small pieces thrown out from a point (sparkles at a coin, debris at a crash): every
// child of the object flies off on a path of its own, falls, spins and shrinks away, and the object
// goes when they are gone. It is only seen: its pieces have no colliders and it changes nothing of
// the run. Its time is the real time, so a burst plays out at its own pace in a slowed or paused game.
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/random.h"

class EffectBurst : public engine::Behaviour {
    ENGINE_BEHAVIOUR(EffectBurst)
public:
    static void reflect(engine::TypeBuilder& t);

    // Gives every piece its direction, speed and spin from `random` (the world's cosmetic stream, never
    // the one the street is laid from). A burst that is never launched flies straight up.
    void launch(engine::Random& random);
    float lifetime() const { return _lifetime; }

protected:
    void onStart() override;
    void onUpdate() override;

private:
    struct Piece {
        engine::Handle<engine::Object> object;
        engine::Vec3 velocity{0.0f};
        engine::Vec3 spin{0.0f};    // degrees per second about x, y, z
        engine::Vec3 angles{0.0f};  // kept here: reading them back from the rotation would wander
        engine::Vec3 scale{1.0f};
    };
    void collectPieces();

    float _speed = 4.0f;     // units per second outward, at most
    float _rise = 2.0f;      // units per second added upward
    float _gravity = 9.0f;   // units per second squared
    float _spread = 1.0f;    // 0: straight up .. 1: every direction of the upper half
    float _lifetime = 0.5f;  // seconds until the pieces have shrunk away
    float _spinSpeed = 360.0f;
    std::vector<Piece> _pieces;
    float _age = 0.0f;
    bool _launched = false;
};
