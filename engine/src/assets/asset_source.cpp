/*
 * Serves asset files by relative path, and only those named in an index. The base class parses the
 * index into a sorted list and answers lookups from it; a derived source supplies the bytes
 * through readListed. The folder source loads its index while being constructed, so a source that
 * exists has a valid one. Problems are reported by throwing AssetError.
 */
#include "engine/asset_source.h"

#include <algorithm>
#include <optional>

#include "engine/asset_error.h"
#include "engine/files.h"

namespace engine {

// Accepts plain relative paths with / between the parts. Refusing "..", a leading slash and
// backslashes keeps a path joined to the assets folder from naming something above it.
bool isAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    for (const char c : path)
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        // The last part has no slash after it: npos is cut down to the path's length, and `start`
        // then passes the end and stops the loop.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// Works on a local list and stores it last, so an index that throws leaves the previous list as it
// was.
void AssetSource::setIndex(std::string_view text) {
    std::vector<std::string> files;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines are skipped, so the number in an error matches what an editor
        // shows.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (!isAssetPath(line) || line == kAssetIndexFile)
            throw AssetError(std::string(kAssetIndexFile) + ": line " + std::to_string(lineNumber) +
                             ": not a file inside the assets");
        files.emplace_back(line);
    }
    // The order serves two purposes: it puts duplicates side by side for the check below, and
    // contains() needs it for its binary search.
    std::sort(files.begin(), files.end());
    if (const auto twice = std::adjacent_find(files.begin(), files.end()); twice != files.end())
        throw AssetError(std::string(kAssetIndexFile) + ": " + *twice + " is listed twice");
    _files = std::move(files);
}

bool AssetSource::contains(std::string_view path) const {
    return isAssetPath(path) && std::binary_search(_files.begin(), _files.end(), path);
}

// For folder "scenes" and extension ".json", "scenes/menu.json" gives "menu", while
// "scenes/old/menu.json" is dropped because its stem still holds a slash.
std::vector<std::string> AssetSource::stemsIn(std::string_view folder, std::string_view extension) const {
    std::vector<std::string> out;
    const std::string prefix = std::string(folder) + "/";
    for (const std::string& f : _files) {
        // The length test demands at least one character of stem and keeps the subtractions below
        // from wrapping round.
        if (f.size() <= prefix.size() + extension.size() || f.compare(0, prefix.size(), prefix) != 0) continue;
        if (f.compare(f.size() - extension.size(), extension.size(), extension) != 0) continue;
        std::string stem = f.substr(prefix.size(), f.size() - prefix.size() - extension.size());
        if (stem.find('/') == std::string::npos) out.push_back(std::move(stem));
    }
    return out;
}

std::string AssetSource::read(std::string_view path) const {
    if (!contains(path)) throw AssetError(std::string(path) + ": file is missing (not in " + describe() + ")");
    return readListed(std::string(path));
}

// Reads each file and discards the bytes; the first one that can't be read throws.
void AssetSource::verify() const {
    for (const std::string& f : _files) readListed(f);
}

namespace {

class FolderSource final : public AssetSource {
public:
    explicit FolderSource(std::filesystem::path folder) : _folder(std::move(folder)) {
        const auto index = readWholeFile(_folder / kAssetIndexFile);
        if (!index)
            throw AssetError(std::string(kAssetIndexFile) + ": file is missing in " + describe() +
                             " (the build writes it; build/assets holds the game's assets with their index)");
        setIndex(*index);
    }

    // Listed files are only checked for being there: reading them all would slow every start.
    void verify() const override {
        for (const std::string& f : files()) {
            std::error_code ec;
            // With the error code this overload returns false instead of throwing, so a file that
            // can't be examined is also reported as missing.
            if (!std::filesystem::is_regular_file(_folder / f, ec))
                throw AssetError(f + ": file is missing (listed in " + describe() + "'s index)");
        }
    }
    std::string describe() const override { return "the assets folder " + _folder.string(); }

protected:
    std::string readListed(const std::string& path) const override {
        auto bytes = readWholeFile(_folder / path);
        if (!bytes) throw AssetError(path + ": file is missing (listed in " + describe() + "'s index)");
        return std::move(*bytes);
    }

private:
    std::filesystem::path _folder;
};

}  // namespace

std::unique_ptr<AssetSource> openAssetFolder(const std::filesystem::path& folder) {
    return std::make_unique<FolderSource>(folder);
}

std::unique_ptr<AssetSource> openAssetSource(const std::filesystem::path& path) {
    std::error_code ec;
    // A path that doesn't exist is not a regular file either, so it goes on to the folder source,
    // which throws about the missing index.
    if (std::filesystem::is_regular_file(path, ec)) return openAssetPack(path);
    return openAssetFolder(path);
}

}  // namespace engine
