#include "market/Currency.h"

#include "market/StoredValue.h"
#include "platform/Logger.h"

namespace Market {

Currency::Currency(std::string id, float stock, std::string name)
    : m_id(std::move(id)), m_stock(stock), m_name(std::move(name)) {}

engine::Json Currency::Node() const {
    engine::Json node = engine::Json::object();
    node["Stock"] = StoredValue::formatNumber(m_stock);
    return node;
}

void Currency::Parse(const engine::Json* node) {
    if (!node) return;
    m_stock = StoredValue::readNumber(*node, "Stock");
    // Nobody can hold less than nothing; a negative stock in a file is damage, not a debt.
    if (m_stock < 0.0f) {
        logMessage("Store",
                   "the stock of " + m_id + " " + StoredValue::formatNumber(m_stock) + " is negative; read as 0",
                   logType::warning);
        m_stock = 0.0f;
    }
}

}  // namespace Market
