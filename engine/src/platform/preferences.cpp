/*
 * Keeps named 32-bit integers in memory and mirrors them to one JSON file. The constructor fixes
 * the path and loads once; after that, reads and changes touch only the map until save writes it
 * out whole. The dirty flag marks changes that have not reached the file.
 */
#include "engine/preferences.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {

Preferences::Preferences(const Files& files, std::string fileName)
    : _path(Files::combine(files.persistentDataPath(), fileName)) {
    load();
}

void Preferences::load() {
    _values.clear();
    const auto text = Files::readAllText(_path);
    if (!text) return;
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches together with valid JSON that is not an object.
    const auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        log::warning("Preferences: " + _path + " is corrupt; starting with no preferences");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        if (!value.is_number_integer() || value.get<long long>() < std::numeric_limits<std::int32_t>::min() ||
            value.get<long long>() > std::numeric_limits<std::int32_t>::max()) {
            log::warning("Preferences: " + _path + ": key '" + key + "' is not a 32-bit integer; ignored");
            continue;
        }
        // Skipped entries never enter the map, so the next successful save drops them from the
        // file.
        _values[key] = value.get<std::int32_t>();
    }
}

std::int32_t Preferences::getInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second;
}

void Preferences::setInt(std::string_view key, std::int32_t value) {
    auto it = _values.find(key);
    // Setting the value a key already has leaves the dirty flag alone; a new key marks it even
    // when the value is 0.
    if (it != _values.end() && it->second == value) return;
    _values[std::string(key)] = value;
    _dirty = true;
}

bool Preferences::hasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void Preferences::deleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    _dirty = true;
}

void Preferences::deleteAll() {
    _values.clear();
    _dirty = true;
}

bool Preferences::save() {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : _values) j[key] = value;
    // A failed write returns with the dirty flag unchanged, so pending changes still count as
    // unsaved.
    if (!Files::writeAllText(_path, j.dump(2) + "\n")) return false;
    _dirty = false;
    return true;
}

}  // namespace engine
