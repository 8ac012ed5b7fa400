#pragma once
// A world over the game's assets holding only the game's logger, for code that logs through it but
// needs no scene of its own (readers of stored values, pure helpers of the platform services).
#include "engine/world.h"
#include "platform/register_platform.h"
#include "support/temp_dir.h"

namespace testing_support {

class LoggerWorld {
public:
    LoggerWorld() {
        registerPlatformTypes(_world.types());
        _world.instantiate(engine::TemplateRef{"Logger"});
    }
    engine::World& world() { return _world; }

private:
    TempDir _data;
    engine::World _world{engine::WorldConfig{TARMIRO_ASSETS_DIR, _data.path(), 1}};
};

}  // namespace testing_support
