#pragma once
// Files: the persistent data folder and whole-file text access. Writes are atomic (temp file, fsync,
// rename), so a crash leaves either the old file or the new one, never a torn one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
public:
    explicit Files(std::filesystem::path dataDir);

    // The app's persistent data folder (created if absent).
    std::string persistentDataPath() const { return _dataDir.string(); }
    static std::string combine(std::string_view a, std::string_view b);
    static bool exists(const std::string& path);
    // The whole file, or nothing when it is absent or unreadable (logged).
    static std::optional<std::string> readAllText(const std::string& path);
    // False (and a log line) when the file could not be written; the old file then stays whole.
    static bool writeAllText(const std::string& path, std::string_view text);

private:
    std::filesystem::path _dataDir;
};

// The whole file's bytes, read straight into one string of the file's size; nothing when it cannot
// be opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace engine
