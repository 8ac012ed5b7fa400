/*
 * Converts the catalogue's records between JSON and objects. Each read() builds a table from key
 * to field reader, and readObject() walks the JSON through it, so the fields are set in the JSON's
 * order and errors gain the key they arose under. Fields are written straight into the record: a
 * failure midway leaves the earlier ones set. Each write() uses the same keys as its reader, which
 * must stay so, since unknown keys are refused on reading.
 */
#include "market/CatalogueFields.h"

#include <functional>
#include <map>

namespace Market {
namespace {

using engine::AssetError;
using engine::FieldTraits;
using engine::Json;
using engine::RefResolver;

// Field readers of one record kind, by authored key.
using Readers = std::map<std::string, std::function<void(const Json&)>, std::less<>>;

// Only "m_id" is required; any other absent field keeps the value the record already had.
void readObject(const Json& j, const Readers& readers) {
    if (!j.is_object()) throw AssetError("expected an object of record fields");
    if (!j.contains("m_id")) throw AssetError("a record needs \"m_id\"");
    for (const auto& [key, value] : j.items()) {
        const auto it = readers.find(key);
        // A misspelt key therefore stops the read instead of quietly leaving its field unset.
        if (it == readers.end()) throw AssetError("unknown record field '" + key + "'");
        try {
            it->second(value);
        } catch (const AssetError& e) {
            throw AssetError(key + ": " + e.what());
        }
    }
}

template <class T>
T readValue(const Json& j, RefResolver& r) {
    T value{};
    FieldTraits<T>::read(j, value, r);
    return value;
}

// readObject() checks that the id is present, this that it is not empty.
std::string readId(const Json& j, RefResolver& r) {
    auto id = readValue<std::string>(j, r);
    if (id.empty()) throw AssetError("an id cannot be empty");
    return id;
}

std::int32_t readPrice(const Json& j, RefResolver& r) {
    const auto price = readValue<std::int32_t>(j, r);
    // A purchase takes the price from the coins: a negative one would give them.
    if (price < 0) throw AssetError("a price cannot be negative (" + std::to_string(price) + ")");
    return price;
}

// The lambdas hold references to the record and the resolver, so the table must not outlive
// either.
Readers ticketReaders(Ticket& v, RefResolver& r) {
    return {
        {"m_id", [&](const Json& j) { v.setId(readId(j, r)); }},
        {"m_description", [&](const Json& j) { v.setDescription(readValue<std::string>(j, r)); }},
        {"m_name", [&](const Json& j) { v.setName(readValue<std::string>(j, r)); }},
        {"m_equipped", [&](const Json& j) { v.setEquipped(readValue<bool>(j, r)); }},
        {"m_quantity", [&](const Json& j) { v.setQuantity(readValue<float>(j, r)); }},
    };
}

Json ticketJson(const Ticket& v) {
    return Json{{"m_id", v.Id()},
                {"m_description", v.Description()},
                {"m_name", v.Name()},
                {"m_equipped", v.Equipped()},
                {"m_quantity", v.Quantity()}};
}

}  // namespace

void CatalogueFields::read(const Json& j, Currency& v, RefResolver& r) {
    readObject(j, {
                      {"m_id", [&](const Json& f) { v.setId(readId(f, r)); }},
                      {"m_stock", [&](const Json& f) { v.setStock(readValue<float>(f, r)); }},
                      {"m_name", [&](const Json& f) { v.setName(readValue<std::string>(f, r)); }},
                  });
}

void CatalogueFields::read(const Json& j, Ticket& v, RefResolver& r) {
    readObject(j, ticketReaders(v, r));
}

void CatalogueFields::read(const Json& j, TicketSkater& v, RefResolver& r) {
    Readers readers = ticketReaders(v, r);
    // Added before readObject() runs, which would otherwise refuse the key as unknown.
    readers["m_skaterType"] = [&](const Json& f) {
        const auto type = readValue<std::int32_t>(f, r);
        // Checked before the cast, so no number outside the range becomes an enum value. The bound
        // follows the enum, but the range in the message is fixed text and has to be changed by
        // hand.
        if (type < 0 || type > static_cast<std::int32_t>(eSkaterType::skaterBlocked))
            throw AssetError("not a skater type (0 to 6)");
        v.m_skaterType = static_cast<eSkaterType>(type);
    };
    readers["m_price"] = [&](const Json& f) { v.m_price = readPrice(f, r); };
    readObject(j, readers);
}

void CatalogueFields::read(const Json& j, TicketPowerUpUpgrade& v, RefResolver& r) {
    Readers readers = ticketReaders(v, r);
    readers["m_price"] = [&](const Json& f) {
        if (!f.is_array()) throw AssetError("expected an array");
        // Reading into a filled record replaces its prices instead of appending to them; an empty
        // array leaves none.
        v.m_price.clear();
        for (std::size_t i = 0; i < f.size(); ++i) {
            try {
                v.m_price.push_back(readPrice(f[i], r));
            } catch (const AssetError& e) {
                // The index joins the key added by readObject(): a third price of -5 reads
                // "m_price: [2]: a price cannot be negative (-5)".
                throw AssetError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    };
    readObject(j, readers);
}

Json CatalogueFields::write(const Currency& v) {
    return Json{{"m_id", v.Id()}, {"m_stock", v.Stock()}, {"m_name", v.Name()}};
}

Json CatalogueFields::write(const Ticket& v) {
    return ticketJson(v);
}

Json CatalogueFields::write(const TicketSkater& v) {
    Json j = ticketJson(v);
    // Written as a number because the reader expects an integer here.
    j["m_skaterType"] = static_cast<std::int32_t>(v.m_skaterType);
    j["m_price"] = v.m_price;
    return j;
}

Json CatalogueFields::write(const TicketPowerUpUpgrade& v) {
    Json j = ticketJson(v);
    // An array in list order, unlike the single number a skater's ticket has under the same key.
    j["m_price"] = v.m_price;
    return j;
}

}  // namespace Market
