/*
 * Declares the single entry point that registers the tutorial's behaviour types.
 */
#pragma once
#include "engine/reflect.h"

void registerTutorialTypes(engine::TypeRegistry& types);
