/*
 * Lets the game's registration add the platform behaviours without including their headers.
 */
#pragma once
#include "engine/reflect.h"

void registerPlatformTypes(engine::TypeRegistry& types);
