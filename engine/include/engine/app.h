#pragma once
// The program's entry: parses the command line, makes the World, validates the authored data,
// starts the first scene (or the one named) and runs frames until told to stop.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/reflect.h"
#include "engine/session.h"

namespace engine {

class World;

struct GameDefinition {
    std::string binaryName;
    std::filesystem::path assetsDir;  // used unless --assets is given
    std::function<void(TypeRegistry&)> registerTypes;
    // Systems and settings the game adds to a fresh world before its first scene.
    std::function<void(World&)> prepareWorld;
    // The game's side of a session (bot, benchmark settings, run statistics), made once the world
    // exists; without it --autoplay and --invulnerable are refused.
    std::function<std::unique_ptr<Session>(World&, const SessionSettings&)> makeSession;
};

int runApp(int argc, char** argv, const GameDefinition& game);

}  // namespace engine
