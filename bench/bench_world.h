#pragma once
// A scratch folder for a benchmark's world: a build with one empty scene, and its data folder.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/world.h"

// Removed with everything in it at the end: declare it before the world, which writes there last.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& name)
        : _dir(std::filesystem::temp_directory_path() / ("tarmiro-bench-" + std::to_string(getpid()) + "-" + name)) {
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir / "assets" / "scenes");
        std::ofstream(_dir / "assets" / "scenes" / "Empty.json") << R"({"objects": []})";
        std::ofstream(_dir / "assets" / "build.json") << R"({"scenes": ["Empty"], "layers": {"Default": 0}})";
        std::ofstream(_dir / "assets" / "assets.index") << "build.json\nscenes/Empty.json\n";
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    engine::WorldConfig config() const { return engine::WorldConfig{_dir / "assets", _dir / "data", 1}; }

private:
    std::filesystem::path _dir;
};
