#pragma once
#include <cstdint>

// The playable skaters. skaterBlocked is the locked placeholder the selection screen shows after the
// last skater; max counts the values.
enum class eSkaterType : std::int32_t {
    skater0 = 0,
    skater1 = 1,
    skater2 = 2,
    skater3 = 3,
    skater4 = 4,
    skater5 = 5,
    skaterBlocked = 6,
    max = 7
};
