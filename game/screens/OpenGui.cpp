/*
 * Turns a screen name into a live object: it finds the catalogue by object name, asks it for the
 * template and instantiates that, with a missing catalogue and an empty template ending in the
 * same warning.
 */
#include "screens/OpenGui.h"

#include <string>

#include "core/TemplatesList.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"

engine::Object* openGui(engine::World& world, std::string_view name) {
    engine::Object* catalogueObject = world.find("TemplatesList");
    auto* catalogue = catalogueObject ? catalogueObject->getComponent<TemplatesList>() : nullptr;
    const auto gui = catalogue ? catalogue->getGui(name) : engine::TemplateRef{};
    if (gui.empty()) {
        engine::log::warning("the catalogue has no GUI template " + std::string(name) + "; no screen opens");
        return nullptr;
    }
    return world.instantiate(gui);
}
