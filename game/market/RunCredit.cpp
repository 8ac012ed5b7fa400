/*
 * Turns a run's coins into a small stamped JSON text and back, with both numbers written as
 * strings through StoredValue. At its start the store reads the file, compares the recorded stock
 * with its own coins, and calls drop() once the credit is saved or found to be in the save
 * already.
 */
#include "market/RunCredit.h"

#include <filesystem>
#include <system_error>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/reflect.h"
#include "market/StoredValue.h"

namespace Market::RunCredit {
namespace {

constexpr const char* kKey = "Key";
constexpr const char* kStock = "Stock";
constexpr const char* kCoins = "Coins";

// A bare JSON number gives nothing: "500" is parsed, 500 is refused.
std::optional<float> number(const engine::Json& root, const char* key) {
    const auto it = root.find(key);
    if (it == root.end() || !it->is_string()) return std::nullopt;
    return StoredValue::parseNumber(it->get_ref<const std::string&>());
}

}  // namespace

std::string text(const Record& record) {
    engine::Json root = engine::Json::object();
    root[kKey] = kStamp;
    root[kStock] = StoredValue::formatNumber(record.stock);
    root[kCoins] = StoredValue::formatNumber(record.coins);
    return root.dump() + "\n";
}

bool keep(const std::string& dataFolder, const Record& record) {
    engine::log::info("Run coins kept: " + StoredValue::formatNumber(record.coins) + " on a stock of " +
                      StoredValue::formatNumber(record.stock));
    return engine::Files::writeAllText(engine::Files::combine(dataFolder, kFileName), text(record));
}

void drop(const std::string& dataFolder) {
    std::error_code ec;
    // The error code keeps a failed removal from throwing. A record of 40 coins on a stock of 100
    // that stays behind after its credit meets 140 in the save and is not credited again.
    std::filesystem::remove(engine::Files::combine(dataFolder, kFileName), ec);
}

std::optional<Record> parse(std::string_view text, std::string& fault) {
    // With exceptions off, malformed text gives a discarded value, which the object check below
    // refuses too.
    const engine::Json root = engine::Json::parse(text, nullptr, false);
    if (!root.is_object()) {
        fault = "it is not a JSON object";
        return std::nullopt;
    }
    const auto key = root.find(kKey);
    if (key == root.end() || !key->is_string() || key->get_ref<const std::string&>() != kStamp) {
        fault = "it is not a run's record (\"Key\" is not \"" + std::string(kStamp) + "\")";
        return std::nullopt;
    }
    const auto stock = number(root, kStock);
    const auto coins = number(root, kCoins);
    if (!stock || !coins) {
        fault = "\"Stock\" and \"Coins\" must be numbers";
        return std::nullopt;
    }
    return Record{*stock, *coins};
}

}  // namespace Market::RunCredit
