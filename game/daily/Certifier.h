#pragma once
// The certification of a day's street: the solver rides the streets of the day's seeds in order
// (the day's seed, then the seed after it, ...) until one is passable to the certified distance,
// off the frame's thread, and gives the first such seed with its verdict's log line.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "daily/DailyDate.h"

namespace engine {
class World;
}

namespace Daily {

struct CertifiedStreet {
    std::uint64_t seed = 0;
    bool passable = false;  // false only when no seed of the day could be certified
    std::string line;       // "Daily street 2027-01-05: seed N passable to 5000 m (X frames searched, Y s)"
};

class Certifier {
public:
    virtual ~Certifier() = default;
    // The street once it is decided, else nothing; never waits.
    virtual std::optional<CertifiedStreet> poll() = 0;
};

// Starts certifying `date`'s street, with the game's assets, in a world of its own (a side world:
// solver/ReplaySearch.h) on a thread of its own; in a browser's page, which has one thread, between
// the frames, a slice at each poll. Its rides keep their data in "daily-check" in the data folder,
// removed when it is done.
std::unique_ptr<Certifier> startCertification(engine::World& game, const Date& date, float distance);

}  // namespace Daily
