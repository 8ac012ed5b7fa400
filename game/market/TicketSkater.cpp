#include "market/TicketSkater.h"

#include <string>

#include "market/StoredValue.h"
#include "platform/Logger.h"

namespace Market {
namespace {

// A stored type outside the known skaters would leave a skater without a ticket, which the screens
// cannot show; such a value reads as the first skater.
eSkaterType skaterTypeFrom(std::int32_t value) {
    if (value >= 0 && value <= static_cast<std::int32_t>(eSkaterType::skaterBlocked))
        return static_cast<eSkaterType>(value);
    logMessage("Store", "skater type " + std::to_string(value) + " is unknown; read as 0", logType::warning);
    return eSkaterType::skater0;
}

}  // namespace

TicketSkater::TicketSkater(eSkaterType pType)
    : Ticket("S" + std::to_string(static_cast<std::int32_t>(pType)), "", "", 1.0f), m_skaterType(pType) {}

engine::Json TicketSkater::Node() const {
    engine::Json node = Ticket::Node();
    node["Skater"] = StoredValue::formatInt(static_cast<std::int32_t>(m_skaterType));
    return node;
}

void TicketSkater::Parse(const engine::Json* node) {
    Ticket::Parse(node);
    if (node) m_skaterType = skaterTypeFrom(StoredValue::readInt(*node, "Skater"));
}

}  // namespace Market
