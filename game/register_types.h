#pragma once
#include "engine/reflect.h"

// Registers every behaviour type of the game with the engine.
void registerGameTypes(engine::TypeRegistry& types);
