/*
 * Declares the call that enters the market types in a type registry.
 */
#pragma once
#include "engine/reflect.h"

void registerMarketTypes(engine::TypeRegistry& types);
