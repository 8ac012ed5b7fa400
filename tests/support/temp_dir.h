#pragma once
// A fresh folder under the system temp folder, removed with everything in it on destruction.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace testing_support {

// Lists `relative` in the assets.index of `folder` (made if absent), once.
inline void addToAssetIndex(const std::filesystem::path& folder, const std::string& relative) {
    std::set<std::string> listed;
    {
        std::ifstream in(folder / "assets.index");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) listed.insert(line);
    }
    listed.insert(relative);
    std::ofstream out(folder / "assets.index", std::ios::binary | std::ios::trunc);
    for (const std::string& f : listed) out << f << "\n";
}

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarmiro-test-XXXXXX").string();
        _path = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::string str() const { return _path.string(); }

    // Writes a file below the folder, creating the folders on its way, and lists it in the folder's
    // assets.index, so that any temp folder serves as an assets folder (the engine finds files only
    // through that index, as the build writes it for the game's assets).
    void write(const std::string& relative, const std::string& text) const {
        const auto file = _path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        addToAssetIndex(_path, relative);
    }

private:
    std::filesystem::path _path;
};

}  // namespace testing_support
