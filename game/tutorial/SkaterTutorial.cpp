/*
 * Holds the skater to one pace and turns the first hit into a fall that the tutorial script hears
 * about. A latch set by that hit swallows later ones until reset() clears it, stands the skater up
 * and looks its partners up again.
 */
#include "tutorial/SkaterTutorial.h"

#include <algorithm>

#include "core/SoundManager.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/rigidbody.h"
#include "engine/world.h"
#include "tutorial/Tutorial.h"

namespace {
template <class T>
T* componentOfNamed(engine::World& world, const char* name) {
    engine::Object* o = world.find(name);
    T* c = o ? o->getComponent<T>() : nullptr;
    if (!c) engine::log::warning(std::string("SkaterTutorial: no object \"") + name + "\" with its behaviour");
    return c;
}
}  // namespace

void SkaterTutorial::onStart() {
    // Must come first: reset() fills _tutorial, from which the street width is read below.
    reset(0.0f);
    if (auto* body = object().getComponent<engine::Rigidbody>()) body->setCenterOfMass({0.0f, 0.0f, 0.0f});
    if (Tutorial* tutorial = _tutorial.get()) _streetWidth = tutorial->StreetWidth;
}

void SkaterTutorial::reset(float pDistance) {
    _colision = false;
    _jump = false;
    _crouch = false;
    playIdle();
    object().setPosition({0.0f, 0.1f, pDistance});
    object().setRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (auto* body = object().getComponent<engine::Rigidbody>()) body->setVelocity({0.0f, 0.0f, 0.0f});
    _tutorial = componentOfNamed<Tutorial>(world(), "Tutorial");
    _sound = componentOfNamed<SoundManager>(world(), "SoundManager");
    // Needs the lookup just above, since sound() reads that handle.
    if (SoundManager* s = sound()) s->playIdle();
}

float SkaterTutorial::calcVelocity(float) const {
    // The lower of the two bounds is the pace, whatever position is passed.
    return std::min(_minVeloxityZ, _maxVeloxityZ);
}

void SkaterTutorial::setCollision(bool pBack) {
    // Steering is cleared on repeated hits too, before the latch is checked.
    _axis = {};
    if (_colision) return;
    _colision = true;
    if (SoundManager* s = sound()) s->playCaida();
    playAnimation(pBack ? "collisionBack" : "collisionFront");
    if (Tutorial* tutorial = _tutorial.get()) tutorial->setCollision();
}

SoundManager* SkaterTutorial::sound() const {
    return _sound.get();
}
