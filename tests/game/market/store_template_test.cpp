// The store's authored template refused where trusting it would let the data folder's files or the
// coins be steered by the data: save names that leave the folder and prices that give coins.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/asset_error.h"
#include "market/register_market.h"
#include "platform/register_platform.h"
#include "support/engine_world.h"

namespace {

std::string authoredStore() {
    std::ifstream in(std::string(TARMIRO_ASSETS_DIR) + "/templates/Store.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// What validation says of the store template with `from` replaced by `to`; empty when it passes.
std::string validationOf(const std::string& from, const std::string& to) {
    testing_support::EngineWorld w({{"templates/Store.json", replaced(authoredStore(), from, to)}});
    registerPlatformTypes(w->types());
    registerMarketTypes(w->types());
    try {
        w->validateAssets();
    } catch (const engine::AssetError& e) {
        return e.what();
    }
    return {};
}

TEST(StoreTemplate, TheAuthoredStorePasses) {
    EXPECT_EQ(validationOf("\"inventory.json\"", "\"inventory.json\""), "");
    EXPECT_EQ(validationOf("\"m_price\": 0", "\"m_price\": 0"), "") << "a free skater is fine";
}

TEST(StoreTemplate, ASaveNameOutsideTheDataFolderOrANegativePriceIsRefusedNamingFileAndKey) {
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"\"inventory.json\"", "\"/tmp/elsewhere.json\"", "m_filePath: '/tmp/elsewhere.json' is not a file name"},
        {"\"inventory.json\"", "\"../x.json\"", "m_filePath: '../x.json' is not a file name"},
        {"\"inventory.json\"", "\"saves/../../x.json\"", "is not a file name inside the data folder"},
        {"\"inventory.json\"", "\"\"", "m_filePath: '' is not a file name"},
        {"\"inventory.json\"", "\"saves/\"", "m_filePath: 'saves/' is not a file name"},
        {"\"m_price\": 500", "\"m_price\": -5000", "m_price: a price cannot be negative (-5000)"},
        {"[200, 400, 800, 1500, 3000]", "[200, 400, -1, 1500, 3000]", "m_price: [2]: a price cannot be negative"},
    };
    for (const auto& c : cases) {
        const std::string message = validationOf(c.from, c.to);
        EXPECT_NE(message.find("templates/Store.json"), std::string::npos) << c.to << ": " << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.to << ": " << message;
    }
}

}  // namespace
