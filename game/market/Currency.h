#pragma once
// A stock of something spendable; the game has one, the coins ("coin").
#include <string>

#include "market/IItemStorageable.h"

namespace Market {

class Currency : public IItemStorageable {
public:
    Currency() = default;
    Currency(std::string id, float stock, std::string name);

    const std::string& Id() const { return m_id; }
    void setId(std::string id) { m_id = std::move(id); }
    float Stock() const { return m_stock; }
    void setStock(float stock) { m_stock = stock; }
    const std::string& Name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    engine::Json Node() const override;
    // The stored stock replaces the current one.
    void Parse(const engine::Json* node) override;

private:
    std::string m_id;
    float m_stock = 0.0f;
    std::string m_name;
};

}  // namespace Market
