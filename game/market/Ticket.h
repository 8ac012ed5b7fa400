#pragma once
// An item the player owns in some quantity and may equip. For a skater the quantity is 0 (not owned)
// or more; for an upgrade it is the level.
#include <cstdint>
#include <string>

#include "market/IItemStorageable.h"

namespace Market {

class Ticket : public IItemStorageable {
public:
    Ticket() = default;
    Ticket(std::string id, std::string name, std::string description, float quantity);

    const std::string& Id() const { return m_id; }
    void setId(std::string id) { m_id = std::move(id); }
    const std::string& Description() const { return m_description; }
    void setDescription(std::string description) { m_description = std::move(description); }
    const std::string& Name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    bool Equipped() const { return m_equipped; }
    void setEquipped(bool equipped) { m_equipped = equipped; }
    float Quantity() const { return m_quantity; }
    void setQuantity(float quantity) { m_quantity = quantity; }

    virtual bool IsBought() const { return m_quantity > 0.0f; }
    engine::Json Node() const override;
    // The stored quantity is added to the one held (the catalogue's at start-up), and a stored
    // equipped flag equips the ticket when it then holds any: the rules of the store's Give and Equip.
    void Parse(const engine::Json* node) override;

    // Tickets are the same item when their ids are equal, whatever their kind.
    bool Equals(const IItemStorageable* obj) const;
    std::int32_t GetHashCode() const;

private:
    std::string m_id;
    std::string m_description;
    std::string m_name;
    bool m_equipped = false;
    float m_quantity = 0.0f;
};

}  // namespace Market
