#include "register_types.h"

#include "core/register_core.h"
#include "platform/register_platform.h"

void registerGameTypes(engine::TypeRegistry& types) {
    registerPlatformTypes(types);
    registerCoreTypes(types);
}
