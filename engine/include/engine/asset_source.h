#pragma once
// Where the authored files come from: a folder (desktop and tests), a pack file (a desktop release)
// or the APK's assets (Android). Files are found only through the index the build writes next to
// them ("assets.index", one path a line): an APK's assets cannot be listed, so nothing here lists a
// folder. Every path a caller gives is checked in one place (isAssetPath) before any backend sees it.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::string_view kAssetIndexFile = "assets.index";

// A path inside an asset root: relative, '/'-separated, without empty, "." or ".." parts, backslashes
// or control characters.
bool isAssetPath(std::string_view path);

class AssetSource {
public:
    virtual ~AssetSource() = default;

    // Every file the index lists, sorted.
    const std::vector<std::string>& files() const { return _files; }
    bool contains(std::string_view path) const;
    // The names of the listed files directly in `folder` ("templates") that end in `extension`
    // (".json"), without the folder and the extension, sorted.
    std::vector<std::string> stemsIn(std::string_view folder, std::string_view extension) const;
    // The file's bytes. Throws AssetError "PATH: reason" when it is not listed or cannot be read whole.
    std::string read(std::string_view path) const;
    // Reads every listed file once, so that a missing or damaged one stops the program at start-up
    // rather than in the middle of a run. Throws AssetError "PATH: reason".
    virtual void verify() const;
    // What the files come from, for messages: the folder or the pack file.
    virtual std::string describe() const = 0;

protected:
    // Parses the index text; throws AssetError "assets.index: ..." on a bad line.
    void setIndex(std::string_view text);
    // A listed, checked path; throws AssetError "PATH: reason" when the bytes cannot be had.
    virtual std::string readListed(const std::string& path) const = 0;

private:
    std::vector<std::string> _files;
};

// The files of an assets folder, as its index lists them. Throws AssetError when the index is missing
// or malformed.
std::unique_ptr<AssetSource> openAssetFolder(const std::filesystem::path& folder);
// The files of a pack (a zip archive holding the index and the files). Throws AssetError when the
// pack cannot be read or is not a pack.
std::unique_ptr<AssetSource> openAssetPack(const std::filesystem::path& pack);
// A pack when `path` is a file, a folder otherwise.
std::unique_ptr<AssetSource> openAssetSource(const std::filesystem::path& path);

}  // namespace engine
