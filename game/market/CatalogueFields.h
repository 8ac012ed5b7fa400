#pragma once
// The authored form of the catalogue records on the store object: one JSON object per record whose
// keys are the record's field names ({"m_id": "S1", "m_price": 500, ...}). Unknown keys and values of
// the wrong type are data faults, reported when the data is read.
#include "engine/reflect.h"
#include "market/Currency.h"
#include "market/Ticket.h"
#include "market/TicketPowerUpUpgrade.h"
#include "market/TicketSkater.h"

namespace Market {

struct CatalogueFields {
    static void read(const engine::Json& j, Currency& v, engine::RefResolver& r);
    static void read(const engine::Json& j, Ticket& v, engine::RefResolver& r);
    static void read(const engine::Json& j, TicketSkater& v, engine::RefResolver& r);
    static void read(const engine::Json& j, TicketPowerUpUpgrade& v, engine::RefResolver& r);
    static engine::Json write(const Currency& v);
    static engine::Json write(const Ticket& v);
    static engine::Json write(const TicketSkater& v);
    static engine::Json write(const TicketPowerUpUpgrade& v);
};

}  // namespace Market

namespace engine {

template <class T>
struct FieldTraits<
    T, std::enable_if_t<std::is_same_v<T, Market::Currency> || std::is_same_v<T, Market::Ticket> ||
                        std::is_same_v<T, Market::TicketSkater> || std::is_same_v<T, Market::TicketPowerUpUpgrade>>> {
    static void read(const Json& j, T& v, RefResolver& r) { Market::CatalogueFields::read(j, v, r); }
    static Json write(const T& v) { return Market::CatalogueFields::write(v); }
};

}  // namespace engine
