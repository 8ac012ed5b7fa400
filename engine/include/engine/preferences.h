#pragma once
// The preferences store: 32-bit integers under string keys, kept as a JSON file in the data folder.
// Changes live in memory until save() (or the end of the program) writes the file atomically.
// A corrupt file is logged as a warning and read as empty.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Files;

class Preferences {
public:
    Preferences(const Files& files, std::string fileName = "preferences.json");

    std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void setInt(std::string_view key, std::int32_t value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    // Writes the file; false (logged) when it could not be written.
    bool save();
    bool dirty() const { return _dirty; }

private:
    void load();
    std::string _path;
    std::map<std::string, std::int32_t, std::less<>> _values;
    bool _dirty = false;
};

}  // namespace engine
