#pragma once
// Reading back a scene the game dumped (--dump FRAME=FILE): objects with their components' fields.
#include <nlohmann/json.hpp>
#include <string>

namespace testing_support {

// The fields of the first component of that type on the object or below it (depth first).
inline const nlohmann::json* findComponent(const nlohmann::json& object, const std::string& type) {
    for (const auto& c : object["components"])
        if (c["type"] == type) return &c["fields"];
    for (const auto& child : object["children"])
        if (const nlohmann::json* found = findComponent(child, type)) return found;
    return nullptr;
}

inline const nlohmann::json* findComponentInDump(const nlohmann::json& dump, const std::string& type) {
    for (const auto& o : dump["objects"])
        if (const nlohmann::json* found = findComponent(o, type)) return found;
    return nullptr;
}

}  // namespace testing_support
