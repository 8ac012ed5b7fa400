/*
 * Adds Store to the engine type registry the caller passes in.
 */
#include "market/register_market.h"

#include "market/Store.h"

void registerMarketTypes(engine::TypeRegistry& types) {
    types.add<Market::Store>();
}
