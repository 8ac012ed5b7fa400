/*
 * Finds the street's segment catalogue and the skater by object name, logging a warning for each
 * one that is missing.
 */
#include "tutorial/StreetSpawnerTutorial.h"

#include "core/TemplatesList.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"

void StreetSpawnerTutorial::reflect(engine::TypeBuilder& t) {
    StreetSpawner::reflect(t);
    t.field("_templates", &StreetSpawnerTutorial::_templates);
}

void StreetSpawnerTutorial::findPartners() {
    engine::Object* catalogueObject = world().find("TemplatesList");
    _templates = catalogueObject ? catalogueObject->getComponent<TemplatesList>() : nullptr;
    if (!_templates) engine::log::warning("StreetSpawnerTutorial: no TemplatesList; the street stays empty");
    // The tutorial script gives its skater this name on creation, so the lookup finds nothing
    // before that has happened.
    _skater = world().find("Skater");
    if (!_skater) engine::log::warning("StreetSpawnerTutorial: no object \"Skater\" to lay the street for");
}
