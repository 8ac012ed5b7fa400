/*
 * Describes the game to the engine and hands over control; the engine's result is the exit code.
 */
#include "bot/TarmiroSession.h"
#include "engine/app.h"
#include "register_types.h"

int main(int argc, char** argv) {
    engine::GameDefinition game;
    game.binaryName = "tarmiro";
    game.assetsDir = TARMIRO_ASSETS_DIR;
    game.registerTypes = registerGameTypes;
    game.makeSession = makeTarmiroSession;
    return engine::runApp(argc, argv, game);
}
