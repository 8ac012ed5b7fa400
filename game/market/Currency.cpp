/*
 * Holds one spendable amount and saves only that, formatted under "Stock"; the id and name come
 * from the constructor or the setters.
 */
#include "market/Currency.h"

#include "market/StoredValue.h"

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
}

}  // namespace Market
