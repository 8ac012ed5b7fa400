/*
 * Reads and replaces whole files with std::filesystem, streams and POSIX calls. Failures come back
 * as false or nullopt. A write goes through writeFully, fsync, rename and syncFolderOf, and that
 * order is what keeps the target whole if the machine stops midway.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/log.h"

namespace engine {
namespace {

bool writeFully(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // write may take fewer bytes than asked: if 60 of 100 go out, the next call sends 40 from
        // offset 60. A signal may also interrupt it before a byte is written, and then it is
        // simply tried again.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void syncFolderOf(const std::filesystem::path& file) {
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

Files::Files(std::filesystem::path dataDir) : _dataDir(std::move(dataDir)) {
    std::error_code ec;
    std::filesystem::create_directories(_dataDir, ec);
    if (ec) log::error("Files: cannot create the data folder " + _dataDir.string() + ": " + ec.message());
}

std::string Files::combine(std::string_view a, std::string_view b) {
    // An absolute b replaces a, so "/data" and "/x" give "/x".
    return (std::filesystem::path(a) / std::filesystem::path(b)).string();
}

bool Files::exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    // Opening at the end makes tellg give the size. An empty file yields an empty string, not
    // nullopt.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

std::optional<std::string> Files::readAllText(const std::string& path) {
    // A missing file is an ordinary answer and is not logged; one that exists but cannot be read
    // is.
    if (!exists(path)) return std::nullopt;
    std::optional<std::string> text = readWholeFile(path);
    if (!text) log::warning("Files: cannot read " + path);
    return text;
}

bool Files::writeAllText(const std::string& path, std::string_view text) {
    // Write a sibling temp file, flush it to the disk, then rename it over the target: readers see
    // the old file or the new one, never a half-written one.
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log::error("Files: cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    const bool written = writeFully(fd, text) && ::fsync(fd) == 0;
    // close may overwrite errno, so the cause of a failed write or fsync is saved first.
    const int err = errno;
    ::close(fd);
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
        log::error("Files: cannot write " + path + ": " + std::strerror(written ? errno : err));
        ::unlink(temp.c_str());
        return false;
    }
    // The rename changes the folder, which needs its own fsync to survive a power loss.
    syncFolderOf(path);
    return true;
}

}  // namespace engine
