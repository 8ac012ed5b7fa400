#pragma once
// A World over a small set of assets written by the test itself, with a fresh data folder.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/world.h"
#include "support/recorder.h"
#include "support/temp_dir.h"

namespace testing_support {

using AssetFiles = std::vector<std::pair<std::string, std::string>>;

class EngineWorld {
public:
    // files: pairs of (path under assets/, text); they may replace the default build.json and empty scene "Main".
    // side: a side world, which never becomes current outside its own work (engine/world.h).
    explicit EngineWorld(const AssetFiles& files = {}, bool side = false) {
        _assets.write("build.json", R"({"scenes": ["Main"], "layers": {"Default": 0, "UI": 5}})");
        _assets.write("scenes/Main.json", R"({"objects": []})");
        for (const auto& [path, text] : files) _assets.write(path, text);
        engine::WorldConfig config{_assets.path(), _data.path(), 7};
        config.side = side;
        _world = std::make_unique<engine::World>(config);
        _world->types().add<Recorder>();
        journal().clear();
    }

    engine::World& world() { return *_world; }
    engine::World* operator->() { return _world.get(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) _world->step(1.0f / 60.0f);
    }
    const TempDir& data() const { return _data; }
    const TempDir& assets() const { return _assets; }

private:
    TempDir _assets;
    TempDir _data;
    std::unique_ptr<engine::World> _world;
};

}  // namespace testing_support
