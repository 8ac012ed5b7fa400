#include "market/TicketPowerUpUpgrade.h"

#include "market/StoredValue.h"

namespace Market {

TicketPowerUpUpgrade::TicketPowerUpUpgrade(std::string pId) : Ticket(std::move(pId), "", "", 1.0f) {}

std::int32_t TicketPowerUpUpgrade::Price() const {
    // The top level has no next price; neither has a level outside the prices, which only a save
    // file can bring.
    if (!(Quantity() >= 0.0f) || Quantity() >= static_cast<float>(m_price.size())) return 0;
    return m_price[static_cast<std::size_t>(Level())];
}

std::int32_t TicketPowerUpUpgrade::Level() const {
    return StoredValue::toWhole(Quantity(), 0, static_cast<std::int32_t>(m_price.size()), "the level of " + Id());
}

}  // namespace Market
