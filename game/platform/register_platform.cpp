#include "platform/register_platform.h"

#include "platform/Logger.h"

void registerPlatformTypes(engine::TypeRegistry& types) {
    types.add<Logger>();
}
