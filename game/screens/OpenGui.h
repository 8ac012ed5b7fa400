#pragma once
// Screens are copies of the GUI templates that the catalogue (the object named "TemplatesList") lists.
#include <string_view>

namespace engine {
class Object;
class World;
}  // namespace engine

// Creates a copy of the catalogue's GUI template `name`; logs and gives nullptr when the catalogue or
// the template is missing.
engine::Object* openGui(engine::World& world, std::string_view name);
