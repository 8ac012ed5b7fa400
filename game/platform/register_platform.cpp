/*
 * Adds the platform folder's behaviour types to the engine's type registry; a further behaviour
 * needs its header included above and an add call of its own in registerPlatformTypes.
 */
#include "platform/register_platform.h"

#include "platform/GameLauncher.h"
#include "platform/GameServicesManager.h"
#include "platform/GuiCCPA.h"
#include "platform/GuiGDPR.h"
#include "platform/Logger.h"
#include "platform/PrivacyManager.h"
#include "platform/ProgressNotice.h"
#include "platform/QbAds.h"
#include "platform/RevokePopUp.h"

void registerPlatformTypes(engine::TypeRegistry& types) {
    types.add<Logger>();
    types.add<QbAds>();
    types.add<GameServicesManager>();
    types.add<PrivacyManager>();
    types.add<RevokePopUp>();
    types.add<GuiGDPR>();
    types.add<GuiCCPA>();
    types.add<GameLauncher>();
    types.add<ProgressNotice>();
}
