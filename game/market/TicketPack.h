#pragma once
// A bundle that grants other tickets or currencies when bought. Its contents are catalogue data and
// are not saved: it persists as a plain ticket.
#include <string>
#include <vector>

#include "market/PackItem.h"
#include "market/Ticket.h"

namespace Market {

class TicketPack : public Ticket {
public:
    TicketPack(std::string id, std::string name, std::string description, float quantity, std::vector<PackItem> items);

    const std::vector<PackItem>& Items() const { return m_items; }
    void SetItems(std::vector<PackItem> items) { m_items = std::move(items); }

private:
    std::vector<PackItem> m_items;
};

}  // namespace Market
