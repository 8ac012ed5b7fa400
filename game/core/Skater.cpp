/*
 * Drives the skater frame by frame from the last input given to setAxis. While it is up, onUpdate
 * works out the wheel angle, then runs the jump and duck steps, then takes the forward speed from
 * the distance covered; the street's edges and height limits correct the result before it goes to
 * wheels and body. A collision sets `_colision`, which silences input and stops forward motion
 * until reset clears it.
 */
#include "core/Skater.h"

#include <algorithm>
#include <cmath>

#include "core/Game.h"
#include "core/SoundManager.h"
#include "engine/object.h"
#include "engine/rigidbody.h"
#include "engine/world.h"

void Skater::reflect(engine::TypeBuilder& t) {
    t.field("_nombre", &Skater::_nombre);
    t.field("_nombre2", &Skater::_nombre2);
    t.field("_animation", &Skater::_animation);
    t.field("_trackF", &Skater::_trackF);
    t.field("_trackR", &Skater::_trackR);
    t.field("_collider", &Skater::_collider);
    t.field("_accelerationX", &Skater::_accelerationX);
    t.field("_minVeloxityZ", &Skater::_minVeloxityZ);
    t.field("_maxVeloxityZ", &Skater::_maxVeloxityZ);
    t.field("_maxWheelAngle", &Skater::_maxWheelAngle);
    t.field("_colision", &Skater::_colision);
    t.field("_skaterType", &Skater::_skaterType);
    t.field("_jump", &Skater::_jump);
    t.field("_jumpTimer", &Skater::_jumpTimer);
    t.field("_crouch", &Skater::_crouch);
    t.field("_streetWidth", &Skater::_streetWidth);
}

SoundManager* Skater::sound() const {
    Game* game = Game::Instance();
    return game ? game->getSoundManager() : nullptr;
}

void Skater::onStart() {
    if (auto* body = object().getComponent<engine::Rigidbody>()) body->setCenterOfMass({0.0f, 0.0f, 0.0f});
    if (Game* game = Game::Instance()) _streetWidth = game->StreetWidth;
}

// Speed grows by 0.01 per unit travelled up to the cap: with limits of 10 and 20 it is 15 at 500
// units and stays 20 from 1000 on.
float Skater::calcVelocity(float posZ) const {
    return std::min(_minVeloxityZ + 0.01f * posZ, _maxVeloxityZ);
}

void Skater::reset(float pDistance) {
    _colision = false;
    _jump = false;
    _crouch = false;
    _jumpTimer = 0.0f;
    playIdle();
    object().setPosition({0.0f, 0.1f, pDistance});
    object().setRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (auto* body = object().getComponent<engine::Rigidbody>()) body->setVelocity({0.0f, 0.0f, 0.0f});
    if (SoundManager* s = sound()) s->playIdle();
}

void Skater::setAxis(sAxis pAxis) {
    _axis = _colision ? sAxis{} : pAxis;
}

// Further hits while down only clear the input, so the fall's sound, animation and lost game
// happen once per fall.
void Skater::setCollision(bool pBack) {
    _axis = {};
    if (_colision) return;
    _colision = true;
    if (SoundManager* s = sound()) s->playCaida();
    if (Game* game = Game::Instance()) game->setGameLose();
    playAnimation(pBack ? "collisionBack" : "collisionFront");
}

// Both flags are cleared whichever clip ends, since a jump can cut a duck short and a duck a jump.
// A skater that is down lands without the landing sound.
void Skater::setJumpEnd() {
    _jump = false;
    _crouch = false;
    if (!_colision)
        if (SoundManager* s = sound()) s->playJumpPost();
}

void Skater::setCrouchEnd() {
    _crouch = false;
    _jump = false;
}

engine::Vec3 Skater::getColliderPosition() const {
    const engine::Object* c = _collider.get();
    return c ? c->position() : object().position();
}

void Skater::playIdle() {
    playAnimation("idle");
}

void Skater::playAnimation(std::string_view pAnimation) {
    if (auto* a = _animation.get()) a->setTrigger(pAnimation);
}

void Skater::playAnimation(float pDirection) {
    if (auto* a = _animation.get()) a->setFloat("velocityX", pDirection);
}

int Skater::jumpDigit() const {
    return std::min(static_cast<int>(_skaterType), 3);
}

void Skater::jumpStep() {
    // The timer may dip below zero for one frame before it is set to exactly 0, the value duckStep
    // tests for. With 0.01 left and a 0.016 frame it becomes -0.006, and a duck is possible from
    // the next frame.
    if (_jumpTimer > 0.0f)
        _jumpTimer -= time().deltaTime;
    else
        _jumpTimer = 0.0f;
    if (!_jump && _axis.y > 0.0f) {
        _jumpTimer = jumpLock();
        _jump = true;
        _crouch = false;
        // Which of two jumps shows is a look only: it draws on its own stream, never the street's.
        const int r = random(engine::RandomStream::cosmetic).range(0, 2);
        const int digit = r == 0 ? 0 : jumpDigit();
        playAnimation("jump" + std::to_string(digit));
        if (SoundManager* s = sound()) s->playJumpPre();
    }
}

// Once the lock has run out, a duck may break off a jump still in progress; the landing sound then
// plays here.
void Skater::duckStep() {
    if (_crouch || _jumpTimer != 0.0f || !(_axis.y < 0.0f)) return;
    if (_jump) {
        if (SoundManager* s = sound()) s->playJumpPost();
        _jump = false;
    }
    _crouch = true;
    playAnimation("crouch");
}

void Skater::holdAtKerb(float x, float half, float& angle, float& lateral) const {
    // Steering outward at the edge would carry the skater past it, and the push back below would throw
    // it in again, frame after frame: a rattle. The kerb stops it instead: once this frame's sideways
    // motion would reach the edge, the wheels straighten and it rolls along the edge, steady, for as
    // long as the player holds that way.
    const float dt = time().deltaTime;
    // Past the edge the push back in onUpdate takes over; a zero time step would divide by zero
    // below.
    if (dt <= 0.0f || std::fabs(x) > half) return;
    const float outward = x >= 0.0f ? 1.0f : -1.0f;
    if (angle * outward <= 0.0f) return;
    if (std::fabs(x) + std::max(0.0f, lateral * outward) * dt < half) return;
    angle = 0.0f;
    // The sideways speed that ends this frame exactly on the edge: with half 4, x -3.9 and a 0.02
    // step, a speed of -6 becomes -5.
    lateral = outward * (half - std::fabs(x)) / dt;
}

void Skater::onUpdate() {
    auto* body = object().getComponent<engine::Rigidbody>();
    engine::Wheel* front = _trackF.get();
    if (!body || !front) return;
    const engine::Vec3 v = body->velocity();
    const engine::Vec3 p = object().position();
    float a = front->steerAngle();
    // Stays 0 for a skater that is down, so it stops at once instead of rolling out.
    float forward = 0.0f;

    if (_colision) {
        _axis = {};
    } else {
        if (!_jump && !_crouch && leansWithInput())
            playAnimation(_axis.x > 0.0f ? 1.0f : _axis.x < 0.0f ? -1.0f : 0.0f);
        if (_axis.x == 0.0f) {
            a *= 0.9f;
        } else {
            // Full deflection turns the wheels gradually over time, while a partial value sets the
            // angle directly: 0.5 with an acceleration of 40 gives 2.5.
            if (_axis.x == 1.0f || _axis.x == -1.0f)
                a += _axis.x * _accelerationX * time().deltaTime;
            else
                a = _axis.x * _accelerationX * 1.25f * 0.1f;
            // The faster it rolls, the less it may steer: 20 above the minimum speed halves the
            // maximum angle. Far below the minimum the divisor turns negative, and the absolute
            // values keep clamp's bounds in order.
            const float limit = _maxWheelAngle / ((v.z - _minVeloxityZ) * 0.05f + 1.0f);
            a = std::clamp(a, -std::fabs(limit), std::fabs(limit));
        }
        // Runs before duckStep, which reads the timer and jump flag updated here.
        jumpStep();
        duckStep();
        forward = calcVelocity(p.z);
    }

    const float half = _streetWidth * 0.5f;
    float lateral = v.x;
    holdAtKerb(p.x, half, a, lateral);
    if (p.x > half) {
        a = -2.0f;
        lateral = -2.0f;
    } else if (p.x < -half) {
        a = 2.0f;
        lateral = 2.0f;
    }
    // Between 0 and 0.5 the body's own vertical speed is kept; outside that band it is driven back
    // at 2 units per second.
    float vertical = v.y;
    if (p.y < 0.0f)
        vertical = 2.0f;
    else if (p.y > 0.5f)
        vertical = -2.0f;

    front->setSteerAngle(a);
    if (engine::Wheel* rear = _trackR.get()) rear->setSteerAngle(a);
    body->setVelocity({lateral, vertical, forward});
}
