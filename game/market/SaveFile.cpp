#include "market/SaveFile.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json_depth.h"
#include "platform/Logger.h"

namespace Market::SaveFile {
namespace {

// Every member of the section is a record's object, and every value in it a string.
bool isRecordSection(const nlohmann::json& section) {
    if (!section.is_object()) return false;
    for (const auto& [id, record] : section.items()) {
        if (!record.is_object()) return false;
        for (const auto& [name, value] : record.items())
            if (!value.is_string()) return false;
    }
    return true;
}

bool isWellFormed(const nlohmann::json& root) {
    if (const auto date = root.find(kRewardDate); date != root.end() && !date->is_string()) return false;
    for (const char* section : {kCurrencies, kTickets})
        if (const auto it = root.find(section); it != root.end() && !isRecordSection(*it)) return false;
    return true;
}

// The ordered document the records read, built in one pass: the sorted, duplicate-free members of the
// parsed object go straight into the ordered object, without the search for an existing key that
// inserting one by one costs (which made a file with many members take quadratic time).
engine::Json ordered(const nlohmann::json& j) {
    if (j.is_object()) {
        engine::Json out = engine::Json::object();
        auto& members = static_cast<std::vector<std::pair<const std::string, engine::Json>>&>(
            *out.get_ptr<engine::Json::object_t*>());
        members.reserve(j.size());
        for (const auto& [name, value] : j.items()) members.emplace_back(name, ordered(value));
        return out;
    }
    if (j.is_array()) {
        engine::Json out = engine::Json::array();
        for (const auto& value : j) out.push_back(ordered(value));
        return out;
    }
    return engine::Json(j);
}

void warn(const std::string& message) {
    logMessage("Store", message, logType::warning);
}

Reading refused(std::string fault) {
    return {std::nullopt, std::move(fault), false};
}

}  // namespace

Reading read(std::string_view text, std::string_view key) {
    // Checked apart from the parse, which would otherwise have to drop values as it goes (and that
    // made reading a file of many members quadratic).
    if (!engine::nestsAtMost(text, kMaxDepth)) return refused("nested deeper than a save file");
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return refused(text.empty() ? "the file is empty" : "the file is not JSON");
    if (!root.is_object()) return refused("the file is not a JSON object");

    const auto stamp = root.find(kKey);
    if (stamp == root.end() || !stamp->is_string() || stamp->get_ref<const std::string&>() != key)
        return refused("the file has another stamp");
    return {ordered(root), {}, isWellFormed(root)};
}

void apply(const engine::Json& root, std::vector<Currency>& currencies, const std::vector<Ticket*>& tickets,
           LocalDateTime& rewardDate) {
    if (const auto date = root.find(kRewardDate); date != root.end()) {
        const auto parsed = date->is_string() ? LocalDateTime::fromText(date->get_ref<const std::string&>())
                                              : std::optional<LocalDateTime>();
        if (parsed)
            rewardDate = *parsed;
        else
            warn("The reward date cannot be read; it is now");
    }
    const auto memberOf = [&root](const char* section, const std::string& id) -> const engine::Json* {
        const auto s = root.find(section);
        if (s == root.end()) return nullptr;
        if (!s->is_object()) {
            warn(std::string("\"") + section + "\" is not an object; its records stay as they are");
            return nullptr;
        }
        const auto m = s->find(id);
        if (m == s->end()) return nullptr;
        if (!m->is_object()) {
            warn("the record of " + id + " is not an object; it stays as it is");
            return nullptr;
        }
        return &*m;
    };
    for (Currency& c : currencies) c.Parse(memberOf(kCurrencies, c.Id()));
    for (Ticket* t : tickets) t->Parse(memberOf(kTickets, t->Id()));
}

std::string text(std::string_view key, const LocalDateTime& rewardDate, const std::vector<Currency>& currencies,
                 const std::vector<Ticket*>& tickets) {
    engine::Json root = engine::Json::object();
    root[kKey] = key;
    root[kRewardDate] = rewardDate.toText();
    engine::Json currencyObjects = engine::Json::object();
    for (const Currency& c : currencies) currencyObjects[c.Id()] = c.Node();
    engine::Json ticketObjects = engine::Json::object();
    for (const Ticket* t : tickets) ticketObjects[t->Id()] = t->Node();
    root[kCurrencies] = std::move(currencyObjects);
    root[kTickets] = std::move(ticketObjects);
    return root.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

}  // namespace Market::SaveFile
