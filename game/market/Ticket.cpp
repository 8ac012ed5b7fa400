/*
 * Writes a ticket's equipped flag and quantity as text and merges them back on load; Parse leaves
 * the id, name and description as they were.
 */
#include "market/Ticket.h"

#include <functional>

#include "market/StoredValue.h"

namespace Market {

Ticket::Ticket(std::string id, std::string name, std::string description, float quantity)
    : m_id(std::move(id)), m_description(std::move(description)), m_name(std::move(name)), m_quantity(quantity) {}

engine::Json Ticket::Node() const {
    engine::Json node = engine::Json::object();
    node["Equipped"] = StoredValue::formatBool(m_equipped);
    node["Quantity"] = StoredValue::formatNumber(m_quantity);
    return node;
}

void Ticket::Parse(const engine::Json* node) {
    if (!node) return;
    const bool equipped = StoredValue::readBool(*node, "Equipped");
    const float quantity = StoredValue::readNumber(*node, "Quantity");
    if (quantity != 0.0f) m_quantity += quantity;
    // Tested after the addition: 1 held plus a stored -1 gives 0, so the flag is not set. A stored
    // False never clears a flag already on.
    if (equipped && m_quantity > 0.0f) m_equipped = true;
}

bool Ticket::Equals(const IItemStorageable* obj) const {
    if (const auto* other = dynamic_cast<const Ticket*>(obj)) return other->m_id == m_id;
    return obj == this;
}

// Hashes the id alone, as Equals compares it, so equal tickets get equal hashes.
std::int32_t Ticket::GetHashCode() const {
    return static_cast<std::int32_t>(std::hash<std::string>{}(m_id));
}

}  // namespace Market
