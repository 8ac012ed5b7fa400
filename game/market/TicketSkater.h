#pragma once
// The ticket of one playable skater, with its price in coins.
#include <cstdint>

#include "market/Ticket.h"
#include "market/eSkaterType.h"

namespace Market {

class TicketSkater : public Ticket {
public:
    TicketSkater() = default;
    explicit TicketSkater(eSkaterType pType);

    eSkaterType skaterType() const { return m_skaterType; }
    std::int32_t getPrice() const { return m_price; }

    engine::Json Node() const override;
    void Parse(const engine::Json* node) override;

private:
    friend struct CatalogueFields;  // the authored catalogue sets the type and the price
    eSkaterType m_skaterType = eSkaterType::skater0;
    std::int32_t m_price = 0;
};

}  // namespace Market
