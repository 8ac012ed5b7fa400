#pragma once
// A throw-away assets folder (and data folder) for one test, removed when the test ends.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/world.h"
#include "support/temp_dir.h"

namespace engine_test {

class TempAssets {
public:
    TempAssets() {
        static std::atomic<int> counter{0};
        _root = std::filesystem::temp_directory_path() /
                ("tarmiro-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root / "assets" / "templates");
        std::filesystem::create_directories(_root / "data");
        write("build.json", R"({"scenes": ["Empty"], "layers": {"Default": 0}})");
        write("scenes/Empty.json", R"({"objects": []})");
    }
    ~TempAssets() {
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // Writes `content` at `relativePath` under the assets folder, making folders as needed, and lists
    // it in the folder's index.
    void write(const std::string& relativePath, const std::string& content) const {
        const auto path = assets() / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        testing_support::addToAssetIndex(assets(), relativePath);
    }
    std::filesystem::path assets() const { return _root / "assets"; }
    engine::WorldConfig config() const { return {assets(), _root / "data", 7}; }

private:
    std::filesystem::path _root;
};

}  // namespace engine_test
