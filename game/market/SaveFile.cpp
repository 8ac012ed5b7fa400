#include "market/SaveFile.h"

namespace Market::SaveFile {
namespace {

// Every member of the section is a record's object, and every value in it a string.
bool isRecordSection(const engine::Json& section) {
    if (!section.is_object()) return false;
    for (const auto& [id, record] : section.items()) {
        if (!record.is_object()) return false;
        for (const auto& [name, value] : record.items())
            if (!value.is_string()) return false;
    }
    return true;
}

Reading refused(std::string fault) {
    return {std::nullopt, std::move(fault)};
}

}  // namespace

Reading read(std::string_view text, std::string_view key) {
    bool tooDeep = false;
    // The parser itself does not recurse; dropping what lies below the limit keeps absurd nesting
    // from costing memory, and the flag refuses the file afterwards.
    const engine::Json::parser_callback_t limitDepth = [&tooDeep](int depth, engine::Json::parse_event_t,
                                                                  engine::Json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    engine::Json root = engine::Json::parse(text, limitDepth, /*allow_exceptions=*/false);
    if (tooDeep) return refused("nested deeper than a save file");
    if (root.is_discarded()) return refused(text.empty() ? "the file is empty" : "the file is not JSON");
    if (!root.is_object()) return refused("the file is not a JSON object");

    const auto stamp = root.find(kKey);
    if (stamp == root.end() || !stamp->is_string() || stamp->get_ref<const std::string&>() != key)
        return refused("the file has another stamp");
    if (const auto date = root.find(kRewardDate); date != root.end() && !date->is_string())
        return refused("\"Reward Date\" is not a string");
    for (const char* section : {kCurrencies, kTickets})
        if (const auto it = root.find(section); it != root.end() && !isRecordSection(*it))
            return refused(std::string("\"") + section + "\" is not an object of records with string values");
    return {std::move(root), {}};
}

}  // namespace Market::SaveFile
