#pragma once
// A world on a scratch folder for benchmarks: a build with one empty scene.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/world.h"

inline engine::WorldConfig benchWorldConfig(const std::string& name) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tarmiro-bench-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "assets" / "scenes");
    std::ofstream(dir / "assets" / "scenes" / "Empty.json") << R"({"objects": []})";
    std::ofstream(dir / "assets" / "build.json") << R"({"scenes": ["Empty"], "layers": {"Default": 0}})";
    std::ofstream(dir / "assets" / "assets.index") << "build.json\nscenes/Empty.json\n";
    return engine::WorldConfig{dir / "assets", dir / "data", 1};
}
