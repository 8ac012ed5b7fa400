// The template and scene loader: up to three templates and one scene of any text, separated by NUL
// bytes, are loaded and built as at start-up; a fault is an AssetError naming the file, never a crash,
// a hang or an allocation without bound.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/world.h"
#include "quiet_log.h"
#include "register_types.h"

namespace {

const std::filesystem::path& assetsFolder() {
    static const std::filesystem::path folder = [] {
        const auto f = std::filesystem::temp_directory_path() / ("tarmiro-fuzz-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f / "templates");
        std::filesystem::create_directories(f / "scenes");
        std::ofstream(f / "build.json") << R"({"scenes": ["Fuzzed"], "persistent": [],)"
                                           R"( "layers": {"Default": 0, "UI": 5, "Skater": 8, "Street": 9}})";
        return f;
    }();
    return folder;
}

void write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && parts.size() < 4)
            parts.emplace_back();
        else
            parts.back() += static_cast<char>(data[i]);
    }
    const std::filesystem::path& root = assetsFolder();
    static const char* kTemplates[] = {"A", "B", "C"};
    // Without a NUL the whole input is template A; otherwise the last part is the scene.
    const std::size_t templates = parts.size() == 1 ? 1 : parts.size() - 1;
    // The engine finds files only through the folder's index: it lists exactly the files written.
    std::string index = "build.json\nscenes/Fuzzed.json\n";
    for (std::size_t t = 0; t < 3; ++t) {
        const std::string relative = "templates/" + std::string(kTemplates[t]) + ".json";
        if (t < templates) {
            write(root / relative, parts[t]);
            index += relative + "\n";
        } else {
            std::filesystem::remove(root / relative);
        }
    }
    write(root / "scenes" / "Fuzzed.json", parts.size() > 1 ? parts.back() : R"({"objects": [{"template": "A"}]})");
    write(root / "assets.index", index);

    static const std::filesystem::path dataFolder =
        std::filesystem::temp_directory_path() / ("tarmiro-fuzz-assets-data-" + std::to_string(::getpid()));
    engine::World world(engine::WorldConfig{root, dataFolder, 1});
    registerGameTypes(world.types());
    try {
        world.validateAssets();
    } catch (const engine::AssetError&) {
    }
    return 0;
}
