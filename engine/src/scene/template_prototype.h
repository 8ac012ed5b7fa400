#pragma once
// A template made ready for copying, taken from its first copy that built without a fault: the street
// lays dozens of copies a frame, and building each from the parsed files again (nested copies and
// their overrides, Euler angles, every field looked up by name and converted) cost more than the
// copy itself. A copy from the prototype makes the same objects and behaviours in the same order,
// with the same values, as a copy built from the files.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object.h"
#include "scene/scene_access.h"

namespace engine {

struct TemplatePrototype {
    // One object, with its final authored values: a nested copy's overrides are applied already.
    struct Node {
        std::size_t parent = 0;  // its index among the nodes; unused for the root
        std::string name;
        NameList* named = nullptr;  // the world's list of the objects of that name
        SceneAccess::Authored authored;
        std::size_t children = 0;  // how many, so that a copy takes room for them at once
        std::size_t behaviours = 0;
    };
    // One authored field of a behaviour, in the order its file gives them.
    struct Field {
        const FieldInfo* info = nullptr;
        // Null: copied from the part's values. Otherwise the field refers to objects of the copy
        // ({"ref": ...}) and is read from this value again for each copy.
        const Json* readFrom = nullptr;
    };
    // One behaviour, in creation order.
    struct Part {
        std::size_t node = 0;
        std::size_t slot = 0;       // its place among its object's behaviours
        std::size_t scopeRoot = 0;  // the node its references start from: the root of the template listing it
        const TypeInfo* type = nullptr;
        bool enabled = true;
        std::unique_ptr<Behaviour> values;  // of no object: holds the fields read once
        std::vector<Field> fields;
    };

    std::vector<Node> nodes;  // in creation order: a parent comes before its children
    std::vector<Part> parts;
    std::string cloneName;  // the root's name in a copy made by instantiate: "NAME(Clone)"
    NameList* cloneNamed = nullptr;
};

}  // namespace engine
