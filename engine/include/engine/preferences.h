#pragma once
// The preferences store: 32-bit integers under string keys, kept as a JSON file in the data folder.
// The world writes the changes of a frame at its end (atomically, once however many there were), when
// the app goes to the background and when it ends, so a kill loses no more than the frame it hit.
// A file that cannot be read whole (corrupt, too big, keys that are not integers) is logged, read
// for what it holds, and kept aside before the first save replaces it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Files;

class Preferences {
public:
    // No real preferences file comes near this size; a bigger one is refused without being read.
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;

    Preferences(const Files& files, std::string fileName = "preferences.json");

    std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void setInt(std::string_view key, std::int32_t value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    // Writes the file; false (logged) when it could not be written.
    bool save();
    // Writes the file when something changed since the last attempt: a frame that changes nothing
    // never touches the disk, and a folder that refuses writes is not asked again every frame.
    void saveChanges();
    bool dirty() const { return _dirty; }
    // Why the last save failed, or empty text when it succeeded (or none was tried).
    const std::string& saveFault() const { return _saveFault; }

    using Values = std::map<std::string, std::int32_t, std::less<>>;
    // The store's values read from a file's text; every refusal is described in `faults`.
    static Values parse(std::string_view text, std::string& faults);
    // The file's text for these values.
    static std::string text(const Values& values);

private:
    void load();
    void changed();
    std::string _path;
    Values _values;
    bool _dirty = false;
    bool _changedSinceAttempt = false;
    bool _keepAsideBeforeSave = false;  // the file on disk holds what could not be read
    std::string _saveFault;
};

}  // namespace engine
