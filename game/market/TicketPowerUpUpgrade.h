#pragma once
// The upgrade level of one power-up ("iman", "multiplicador"): the quantity is the level, and entry k
// of the prices is the cost of going from level k to k + 1.
#include <cstdint>
#include <string>
#include <vector>

#include "market/Ticket.h"

namespace Market {

class TicketPowerUpUpgrade : public Ticket {
public:
    TicketPowerUpUpgrade() = default;
    explicit TicketPowerUpUpgrade(std::string pId);

    // The price of the next level; 0 at the top level (and for a level the prices do not cover).
    std::int32_t Price() const;
    // The level as a whole number, 0 up to the number of prices: a save file can hold any float.
    std::int32_t Level() const;

private:
    friend struct CatalogueFields;  // the authored catalogue sets the prices
    std::vector<std::int32_t> m_price;
};

}  // namespace Market
