/*
 * Declares the one call that registers the core component types.
 */
#pragma once
#include "engine/reflect.h"

void registerCoreTypes(engine::TypeRegistry& types);
