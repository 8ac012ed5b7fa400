#pragma once
// A world of the shared scene fixture holding only the game's logger, for code that logs through it but
// needs no scene of its own (readers of stored values, pure helpers of the platform services).
#include "engine/world.h"
#include "support/scene_fixture.h"

namespace testing_support {

class LoggerWorld {
public:
    LoggerWorld() : _game(options()) { _game.world.instantiate(engine::TemplateRef{"Logger"}); }
    engine::World& world() { return _game.world; }

private:
    static SceneOptions options() {
        SceneOptions options;
        options.seed = 1;
        return options;
    }
    SceneFixture _game;
};

}  // namespace testing_support
