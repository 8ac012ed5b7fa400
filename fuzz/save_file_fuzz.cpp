// The save file: any text is read without fault, and what the game writes from the state it read
// reads back to that same state (compared through the written text, which is the state's only form).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "market/SaveFile.h"
#include "market/TicketPowerUpUpgrade.h"
#include "market/TicketSkater.h"
#include "quiet_log.h"

namespace {

constexpr const char* kKey = "TARMIRO-INVENTORY-1";

// A catalogue shaped like the authored one: the coins, a further item, six skaters, two upgrades.
// Every quantity starts at 0, as the file's quantities add to it.
struct Catalogue {
    std::vector<Market::Currency> currencies{Market::Currency("coin", 0.0f, "Coins"),
                                             Market::Currency("gem", 0.0f, "Gems")};
    std::vector<Market::Ticket> items{Market::Ticket("pack", "Pack", "", 0.0f)};
    std::vector<Market::TicketSkater> skaters;
    std::vector<Market::TicketPowerUpUpgrade> powerUps{Market::TicketPowerUpUpgrade("iman"),
                                                       Market::TicketPowerUpUpgrade("multiplicador")};
    std::vector<Market::Ticket*> tickets;
    Market::LocalDateTime date{2026, 1, 2, 3, 4, 5};

    Catalogue() {
        for (int i = 0; i <= 5; ++i) skaters.emplace_back(static_cast<eSkaterType>(i));
        for (auto& t : items) tickets.push_back(&t);
        for (auto& t : skaters) tickets.push_back(&t);
        for (auto& t : powerUps) tickets.push_back(&t);
        for (auto* t : tickets) t->setQuantity(0.0f);
    }
    std::string readAndWrite(const std::string& text) {
        const Market::SaveFile::Reading reading = Market::SaveFile::read(text, kKey);
        if (reading.root) Market::SaveFile::apply(*reading.root, currencies, tickets, date);
        return Market::SaveFile::text(kKey, date, currencies, tickets);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string written = Catalogue().readAndWrite(text);
    const std::string again = Catalogue().readAndWrite(written);
    if (again != written) std::abort();
    if (!Market::SaveFile::read(written, kKey).wellFormed) std::abort();  // the game writes only strings
    return 0;
}
