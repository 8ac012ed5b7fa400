#include "platform/register_platform.h"

#include "platform/GameServicesManager.h"
#include "platform/Logger.h"
#include "platform/QbAds.h"

void registerPlatformTypes(engine::TypeRegistry& types) {
    types.add<Logger>();
    types.add<QbAds>();
    types.add<GameServicesManager>();
}
