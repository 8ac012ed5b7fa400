/*
 * Keeps 32-bit integers by key in memory, reads them from a JSON file at construction and writes
 * the whole set back on save. Edits touch only the map and two flags; nothing reaches the disk
 * until save or saveChanges runs. A file whose content was rejected is marked at load, so that the
 * first save sets it aside before writing.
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

Preferences::Values Preferences::parse(std::string_view text, std::string& faults) {
    Values values;
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // check catches.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        faults = "it is not a JSON object";
        return values;
    }
    for (const auto& [key, value] : j.items()) {
        if (!value.is_number_integer() || value.get<long long>() < std::numeric_limits<std::int32_t>::min() ||
            value.get<long long>() > std::numeric_limits<std::int32_t>::max()) {
            // A bad entry is noted and skipped, so one wrong value does not cost the player the
            // others.
            faults += (faults.empty() ? "" : "; ") + std::string("key '") + key + "' is not a 32-bit integer";
            continue;
        }
        values[key] = value.get<std::int32_t>();
    }
    return values;
}

std::string Preferences::text(const Values& values) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : values) j[key] = value;
    // Keys are written as they are: text that is not UTF-8 must not make the write throw.
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void Preferences::load() {
    _values.clear();
    const Files::Reading file = Files::readAtMost(_path, kMaxFileBytes);
    // No file is the normal first start, so it gives no warning.
    if (file.status == Files::ReadStatus::Absent) return;
    std::string faults;
    if (file.status == Files::ReadStatus::TooBig)
        faults = "it is bigger than " + std::to_string(kMaxFileBytes) + " bytes";
    else if (file.status == Files::ReadStatus::Unreadable)
        faults = "it cannot be read";
    else
        _values = parse(file.text, faults);
    if (faults.empty()) return;
    log::warning("Preferences: " + _path + ": " + faults + "; " +
                 (_values.empty() ? "starting with no preferences" : "the other keys are kept"));
    // Set for a file that is too big or has faults in its content; one that could not be read at
    // all is left where it is.
    _keepAsideBeforeSave = file.status != Files::ReadStatus::Unreadable;
}

std::int32_t Preferences::getInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second;
}

// _dirty stays set until a write succeeds, while _changedSinceAttempt is cleared by each attempt,
// successful or not.
void Preferences::changed() {
    _dirty = true;
    _changedSinceAttempt = true;
}

void Preferences::setInt(std::string_view key, std::int32_t value) {
    auto it = _values.find(key);
    // Storing the value already held is no change and causes no write.
    if (it != _values.end() && it->second == value) return;
    _values[std::string(key)] = value;
    changed();
}

bool Preferences::hasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void Preferences::deleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    changed();
}

void Preferences::deleteAll() {
    _values.clear();
    changed();
}

bool Preferences::save() {
    _changedSinceAttempt = false;
    if (_keepAsideBeforeSave) {
        // Cleared at once, so that a later save does not set aside the file this one writes.
        _keepAsideBeforeSave = false;
        if (const auto aside = Files::keepAside(_path))
            log::warning("Preferences: the file that could not be read is kept as " + *aside);
    }
    if (!Files::writeAllText(_path, text(_values))) {
        _saveFault = Files::lastWriteFault();
        return false;
    }
    _saveFault.clear();
    _dirty = false;
    return true;
}

// After a failed write this does nothing until another edit arrives, so calling it often does not
// repeat the failure; save itself tries every time.
void Preferences::saveChanges() {
    if (_changedSinceAttempt) save();
}

}  // namespace engine
