#pragma once
#include <cstdint>

// The moment (or kind) of an advertisement.
enum class Placements : std::int32_t { Load = 0, Win = 1, Lose = 2, Exit = 3, AdRewarded = 4, AdInterstitial = 5 };

enum class BannerPosition : std::int32_t { unknown = 0, up = 1, down = 2 };
