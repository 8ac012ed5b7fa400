#pragma once
#include "engine/reflect.h"

// Registers the loaders and the screens outside the run's HUD.
void registerScreenTypes(engine::TypeRegistry& types);
