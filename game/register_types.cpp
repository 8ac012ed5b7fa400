#include "register_types.h"

#include "platform/register_platform.h"

void registerGameTypes(engine::TypeRegistry& types) {
    registerPlatformTypes(types);
}
