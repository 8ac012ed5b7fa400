#include "engine/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

constexpr std::string_view kTempMark = ".tmp-";
constexpr std::string_view kAsideMark = ".unreadable-";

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
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A temp name beside the target that carries this process's id (so that a later start can tell a
// dead writer's leftover from a live one's) and a random part (so that two writers never share one).
std::string tempNameFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}();
    return path + std::string(kTempMark) + std::to_string(::getpid()) + "-" + std::to_string(salt) + "-" +
           std::to_string(counter++);
}

// Creates the temp file; fails rather than open anything that is already there, link or not.
int createTemp(const std::string& path, std::string& temp) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp = tempNameFor(path);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

std::string localStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool processIsGone(std::string_view pidText) {
    pid_t pid = 0;
    for (char c : pidText) {
        if (c < '0' || c > '9' || pid > 100000000) return false;
        pid = pid * 10 + (c - '0');
    }
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

std::string folderKey(const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, ec);
    return (ec ? folder.lexically_normal() : canonical).string();
}

}  // namespace

// A POSIX record lock belongs to the process and goes when the process dies, however it dies; it
// also goes at the first close of any descriptor of its file, so each folder has one descriptor per
// process, shared by every Files of it.
struct DataFolderLock {
    std::string folder;
    int fd = -1;
    bool held = true;  // a folder whose lock file cannot be made has no other copy known to use it
    ~DataFolderLock();
};

namespace {

std::mutex& locksGuard() {
    static std::mutex guard;
    return guard;
}

// The data folders of this process, by canonical path, each with its lock.
std::map<std::string, std::weak_ptr<DataFolderLock>>& folderLocks() {
    static std::map<std::string, std::weak_ptr<DataFolderLock>> locks;
    return locks;
}

}  // namespace

DataFolderLock::~DataFolderLock() {
    if (fd >= 0) ::close(fd);
    const std::lock_guard lock(locksGuard());
    auto& locks = folderLocks();
    if (const auto it = locks.find(folder); it != locks.end() && it->second.expired()) locks.erase(it);
}

Files::Files(std::filesystem::path dataDir) : _dataDir(std::move(dataDir)) {
    std::error_code ec;
    std::filesystem::create_directories(_dataDir, ec);
    if (ec) log::error("Files: cannot create the data folder " + _dataDir.string() + ": " + ec.message());
    const std::string key = folderKey(_dataDir);
    const std::lock_guard lock(locksGuard());
    auto& locks = folderLocks();
    if (auto held = locks[key].lock()) {
        _lock = std::move(held);
        return;
    }
    _lock = std::make_shared<DataFolderLock>();
    _lock->folder = key;
    _lock->fd = ::open((_dataDir / kLockFile).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (_lock->fd >= 0) {
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        if (::fcntl(_lock->fd, F_SETLK, &whole) != 0) {
            _lock->held = errno != EACCES && errno != EAGAIN;
            if (!_lock->held)
                log::error("Files: another copy of the game keeps its progress in " + _dataDir.string() +
                           "; nothing is saved from this one");
        }
    }
    locks[key] = _lock;
}

bool Files::holdsDataFolder() const {
    return !_lock || _lock->held;
}

bool Files::mayWriteIn(const std::string& path) {
    const std::filesystem::path target(path);
    const std::string key = folderKey(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."));
    std::shared_ptr<DataFolderLock> held;
    {
        const std::lock_guard lock(locksGuard());
        auto& locks = folderLocks();
        if (const auto it = locks.find(key); it != locks.end()) held = it->second.lock();
    }
    // Released outside the guard: the last owner's release takes the guard to leave the list.
    return !held || held->held;
}

std::optional<std::string> Files::dataFolderFault() const {
    if (!holdsDataFolder()) return std::string("another copy of the game is using it");
    std::error_code ec;
    if (!std::filesystem::exists(_dataDir, ec)) return std::string("it does not exist and cannot be made");
    if (!std::filesystem::is_directory(_dataDir, ec)) return std::string("it is not a folder");
    std::string probe;
    const int fd = createTemp((_dataDir / ".probe").string(), probe);
    if (fd < 0) return std::string(std::strerror(errno));
    const bool written = writeFully(fd, "probe") && ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written) return std::string(std::strerror(err));
    struct statvfs space {};
    if (::statvfs(_dataDir.c_str(), &space) == 0 && space.f_bavail == 0) return std::string(std::strerror(ENOSPC));
    return std::nullopt;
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
    Reading r = readAtMost(path, static_cast<std::size_t>(-1));
    if (r.status == ReadStatus::Read) return std::move(r.text);
    if (r.status == ReadStatus::Unreadable) log::warning("Files: cannot read " + path);
    return std::nullopt;
}

Files::Reading Files::readAtMost(const std::string& path, std::size_t maxBytes) {
    // Opened without waiting, so that a FIFO or a device at the name is refused below instead of
    // holding the game until someone writes to it; a regular file reads the same either way.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {errno == ENOENT || errno == ENOTDIR ? ReadStatus::Absent : ReadStatus::Unreadable, {}};
    Reading r;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {ReadStatus::Unreadable, {}};
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return {ReadStatus::TooBig, {}};
    }
    // The size is only a hint: the file may grow while it is read, and the limit still holds.
    r.text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return {ReadStatus::Unreadable, {}};
        }
        if (n == 0) break;
        if (r.text.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            return {ReadStatus::TooBig, {}};
        }
        r.text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    r.status = ReadStatus::Read;
    return r;
}

namespace {
thread_local std::string t_lastWriteFault;
}  // namespace

const std::string& Files::lastWriteFault() {
    return t_lastWriteFault;
}

bool Files::writeAllText(const std::string& path, std::string_view text) {
    // The first write of a file in this process sweeps what earlier writers of that same file left.
    static std::mutex sweptGuard;
    static std::set<std::string> swept;
    if (!mayWriteIn(path)) {
        t_lastWriteFault = "another copy of the game is using its folder";
        log::error("Files: cannot write " + path + ": " + t_lastWriteFault);
        return false;
    }
    if (const std::lock_guard lock(sweptGuard); swept.insert(path).second) removeStaleTemps(path);
    // Write a sibling temp file, flush it to the disk, then rename it over the target: readers see
    // the old file or the new one, never a half-written one.
    std::string temp;
    const int fd = createTemp(path, temp);
    if (fd < 0) {
        t_lastWriteFault = std::strerror(errno);
        log::error("Files: cannot write " + path + ": " + t_lastWriteFault);
        return false;
    }
    const bool written = writeFully(fd, text) && ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
        t_lastWriteFault = std::strerror(written ? errno : err);
        log::error("Files: cannot write " + path + ": " + t_lastWriteFault);
        ::unlink(temp.c_str());
        return false;
    }
    syncFolderOf(path);
    return true;
}

std::optional<std::string> Files::keepAside(const std::string& path, int keep) {
    if (!mayWriteIn(path)) return std::nullopt;
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const std::string prefix = target.filename().string() + std::string(kAsideMark);
    // Names are "<prefix>STAMP" or, for a later one within the same second, "<prefix>STAMP-N"; they
    // order by stamp, then by N.
    const auto order = [&](const std::filesystem::path& p) {
        const std::string rest = p.filename().string().substr(prefix.size());
        const auto dash = rest.find('-', 9);  // the stamp's own dash is at 8
        long n = 1;
        if (dash != std::string::npos) n = std::strtol(rest.c_str() + dash + 1, nullptr, 10);
        return std::pair(rest.substr(0, dash), n);
    };
    std::vector<std::filesystem::path> kept;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) kept.push_back(entry.path());

    const std::string stamp = localStamp();
    long later = 0;
    for (const auto& p : kept)
        if (const auto [s, n] = order(p); s == stamp) later = std::max(later, n);
    const std::string aside = path + std::string(kAsideMark) + stamp + (later ? "-" + std::to_string(later + 1) : "");
    if (::rename(path.c_str(), aside.c_str()) != 0) return std::nullopt;
    syncFolderOf(path);

    kept.push_back(aside);
    std::sort(kept.begin(), kept.end(), [&](const auto& a, const auto& b) { return order(a) < order(b); });
    for (std::size_t i = 0; i + static_cast<std::size_t>(std::max(keep, 1)) < kept.size(); ++i)
        std::filesystem::remove(kept[i], ec);
    return aside;
}

void Files::removeStaleTemps(const std::string& path) {
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const std::string own = target.filename().string() + std::string(kTempMark);
    std::error_code ec;
    // Releases before this one wrote every temp at one fixed name, "<name>.tmp".
    ::unlink((path + ".tmp").c_str());
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(own, 0) != 0) continue;
        // Only the whole form this writer makes, "<name>.tmp-<pid>-<salt>-<count>", of a writer gone.
        const std::string_view rest = std::string_view(name).substr(own.size());
        const auto first = rest.find('-');
        const auto second = first == std::string_view::npos ? first : rest.find('-', first + 1);
        if (second == std::string_view::npos || !allDigits(rest.substr(0, first)) ||
            !allDigits(rest.substr(first + 1, second - first - 1)) || !allDigits(rest.substr(second + 1)) ||
            !processIsGone(rest.substr(0, first)))
            continue;
        // unlink removes a link itself, never what it points at.
        ::unlink(entry.path().c_str());
    }
}

}  // namespace engine
