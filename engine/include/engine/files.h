#pragma once
// Files: the persistent data folder and whole-file text access. Writes are atomic (a temp file of a
// name no one else uses, fsync, rename), so a crash leaves either the old file or the new one, never a
// torn one, and a link planted at a temp name is never followed.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DataFolderLock;

class Files {
public:
    // The file whose lock says which process keeps its progress in the data folder.
    static constexpr const char* kLockFile = "data-folder.lock";

    // Makes the data folder if absent and takes its lock. Nothing in it is removed: the folder may be
    // the player's own. While another process holds the lock, no file of the folder is written by
    // this one, so that a second copy of the game cannot overwrite the first one's progress.
    explicit Files(std::filesystem::path dataDir);

    // False while another process keeps its progress in the data folder.
    bool holdsDataFolder() const;

    // The app's persistent data folder (created if absent).
    std::string persistentDataPath() const { return _dataDir.string(); }
    // Why the data folder cannot keep the game's files (absent, not a folder, read-only, full), or
    // nothing when a file can be written there.
    std::optional<std::string> dataFolderFault() const;

    static std::string combine(std::string_view a, std::string_view b);
    static bool exists(const std::string& path);
    // The whole file, or nothing when it is absent or unreadable (logged).
    static std::optional<std::string> readAllText(const std::string& path);

    enum class ReadStatus { Read, Absent, TooBig, Unreadable };
    struct Reading {
        ReadStatus status = ReadStatus::Absent;
        std::string text;  // when Read
    };
    // The whole file when it holds at most maxBytes; a bigger file is refused before it is read.
    static Reading readAtMost(const std::string& path, std::size_t maxBytes);

    // False (and a log line) when the file could not be written; the old file then stays whole.
    static bool writeAllText(const std::string& path, std::string_view text);
    // Why the last write of this thread that failed did ("No space left on device"), for the player.
    static const std::string& lastWriteFault();

    // Renames a file that could not be read to "<name>.unreadable-YYYYMMDD-HHMMSS" beside it, so that
    // the next write does not destroy it, and keeps only the newest `keep` of them. The new path, or
    // nothing when the file could not be moved.
    static std::optional<std::string> keepAside(const std::string& path, int keep = 3);

    // Removes the temp files of this one file that writers which died left behind ("<file>.tmp-<pid>-..."
    // of a process that is gone, and an older release's "<file>.tmp"); done at the first write of each
    // file, so that only names the game itself makes are ever removed.
    static void removeStaleTemps(const std::string& path);

private:
    // False when the file lies in a data folder that another process keeps its progress in.
    static bool mayWriteIn(const std::string& path);
    std::filesystem::path _dataDir;
    std::shared_ptr<DataFolderLock> _lock;  // shared by every Files of the folder in this process
};

// The whole file's bytes, read straight into one string of the file's size; nothing when it cannot
// be opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace engine
