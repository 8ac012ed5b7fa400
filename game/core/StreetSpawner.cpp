#include "core/StreetSpawner.h"

#include "core/Game.h"
#include "core/TemplatesList.h"
#include "engine/object.h"
#include "engine/world.h"

namespace {
// Segments whose start lies further behind the skater than this are removed.
constexpr float kKeepBehind = 100.0f;
}  // namespace

void StreetSpawner::reflect(engine::TypeBuilder& t) {
    t.field("_lastLimit", &StreetSpawner::_lastLimit);
    t.field("_calles", &StreetSpawner::_calles);
    t.field("_skater", &StreetSpawner::_skater);
}

void StreetSpawner::onStart() {
    reset();
    spawnStreet();
}

void StreetSpawner::reset() {
    // The container is this spawner's own; a name search could hit a screen label that shares its name.
    if (engine::Object* old = _calles.get()) world().destroy(old);
    _calles = world().createObject("Streets");
    object().setPosition({0.0f, 0.0f, -10.0f});
    _lastLimit = &object();
    findPartners();
}

void StreetSpawner::findPartners() {
    Game* game = Game::Instance();
    _skater = game ? game->getSkater() : nullptr;
}

TemplatesList* StreetSpawner::catalogue() const {
    Game* game = Game::Instance();
    return game ? game->getTemplates() : nullptr;
}

void StreetSpawner::onUpdate() {
    engine::Object* skater = _skater.get();
    if (skater && object().position().z < skater->position().z) spawnStreet();
}

void StreetSpawner::spawnStreet() {
    TemplatesList* templates = catalogue();
    engine::Object* container = _calles.get();
    if (!templates || !container) return;
    const engine::Vec3 start = _lastLimit ? _lastLimit->position() : object().position();
    engine::Object* segment =
        world().instantiate(templates->getStreet(), start, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), container);
    if (!segment) return;
    object().setPosition(segment->position());
    for (engine::Object* child : segment->children())
        if (child->name() == "Limit") _lastLimit = child;
    if (engine::Object* skater = _skater.get()) {
        // The newest segment is the end of the chain and always stays: a skater placed far ahead would
        // otherwise see each new segment destroyed at once and the chain never catch up with it.
        const float behind = skater->position().z - kKeepBehind;
        for (engine::Object* s : container->children())
            if (s != segment && s->position().z < behind) world().destroy(s);
    }
}
