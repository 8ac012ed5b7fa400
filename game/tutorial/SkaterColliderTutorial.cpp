/*
 * Sorts what the skater's trigger volume touches: pickups are reported to the script on the object
 * named "Tutorial", and the rest of the layer mask becomes a crash of the skater. The skater is
 * found once at start, while the script is looked up anew at each pickup.
 */
#include "tutorial/SkaterColliderTutorial.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "tutorial/SkaterTutorial.h"
#include "tutorial/Tutorial.h"

void SkaterColliderTutorial::reflect(engine::TypeBuilder& t) {
    t.field("_skater", &SkaterColliderTutorial::_skater);
    t.field("_layer", &SkaterColliderTutorial::_layer);
}

void SkaterColliderTutorial::onStart() {
    engine::Object* skater = world().find("Skater");
    _skater = skater ? skater->getComponent<SkaterTutorial>() : nullptr;
    if (!_skater) engine::log::warning("SkaterColliderTutorial: no object \"Skater\" with a SkaterTutorial");
}

Tutorial* SkaterColliderTutorial::tutorial() const {
    engine::Object* o = world().find("Tutorial");
    return o ? o->getComponent<Tutorial>() : nullptr;
}

void SkaterColliderTutorial::onTriggerEnter(const engine::Contact& contact) {
    const engine::Object& other = *contact.other;
    if (!_layer.contains(other.layer())) return;
    if (other.compareTag("Iman")) {
        if (Tutorial* t = tutorial()) t->setIman();
    } else if (other.compareTag("Multiplicador")) {
        if (Tutorial* t = tutorial()) t->setMultiplicador();
    } else if (!other.compareTag("Coin")) {
        // Reached for objects with none of the three pickup tags. The flag is true just for
        // "CollisionBack", which selects the other fall animation in SkaterTutorial::setCollision.
        if (SkaterTutorial* s = _skater.get()) s->setCollision(other.compareTag("CollisionBack"));
    } else if (Tutorial* t = tutorial()) {
        t->addCoin();
    }
}

void SkaterColliderTutorial::onCollisionEnter(const engine::Contact&) {
    engine::log::info("col");
}
