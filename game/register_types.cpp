/*
 * Fills one registry by passing it to each group's own function in turn: platform first, then
 * market, core, screens and tutorial.
 */
#include "register_types.h"

#include "core/register_core.h"
#include "market/register_market.h"
#include "platform/register_platform.h"
#include "screens/register_screens.h"
#include "tutorial/register_tutorial.h"

void registerGameTypes(engine::TypeRegistry& types) {
    registerPlatformTypes(types);
    registerMarketTypes(types);
    registerCoreTypes(types);
    registerScreenTypes(types);
    registerTutorialTypes(types);
}
