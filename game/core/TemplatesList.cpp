/*
 * Hands out object templates from a catalogue whose lists are exposed through reflection. Streets,
 * obstacles and cars go through pick, which draws one at random; skaters and GUI pieces are found
 * by scanning their lists for a type or a name. A lookup that finds nothing returns an empty
 * template, so callers have to be ready for one.
 */
#include "core/TemplatesList.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"

void TemplatesList::reflect(engine::TypeBuilder& t) {
    t.field("Street", &TemplatesList::Street);
    t.field("Skater", &TemplatesList::Skater);
    t.field("SkaterTutorial", &TemplatesList::SkaterTutorial);
    t.field("Gui", &TemplatesList::Gui);
    t.field("Obstacles", &TemplatesList::Obstacles);
    t.field("ObstaclesHard", &TemplatesList::ObstaclesHard);
    t.field("Cars", &TemplatesList::Cars);
    t.field("Coin", &TemplatesList::Coin);
    t.field("Iman", &TemplatesList::Iman);
    t.field("Multiplicador", &TemplatesList::Multiplicador);
    t.field("ObstacleToJump", &TemplatesList::ObstacleToJump);
    t.field("ObstacleToDuck", &TemplatesList::ObstacleToDuck);
    t.field("ObstaclesTutorial", &TemplatesList::ObstaclesTutorial);
}

void TemplatesList::onCreate() {
    object().setPersistent();
}

TemplatesList::Template TemplatesList::pick(const std::vector<Template>& list) const {
    if (list.empty()) {
        engine::log::error("TemplatesList: a list to pick from is empty; nothing is made");
        return {};
    }
    // The index is used unchecked, so range has to leave out its upper bound: a list of three
    // allows 0, 1 and 2.
    return list[static_cast<std::size_t>(random().range(0, static_cast<int>(list.size())))];
}

TemplatesList::Template TemplatesList::getSkater(eSkaterType pType) const {
    // The type is an authored field of the template's Skater, read from the template itself
    // so that no copy has to be made to ask.
    Template found;
    for (const Template& t : Skater) {
        // Only the components of the template's root object are examined, not those of its
        // children.
        for (const engine::ComponentDesc& c : world().assets().templateDesc(t.name).root.components) {
            const auto type = c.fields.find("_skaterType");
            // The integer test comes before get, so a field of another kind is passed over instead
            // of converted.
            if (type != c.fields.end() && type->is_number_integer() && type->get<int>() == static_cast<int>(pType))
                found = t;
        }
    }
    return found;
}

TemplatesList::Template TemplatesList::getGui(std::string_view pName) const {
    Template found;
    for (const Template& t : Gui)
        if (t.name == pName) found = t;
    return found;
}
