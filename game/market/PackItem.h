#pragma once
// One entry of a pack: the id of a ticket or a currency and how many of it one pack grants.
#include <string>

namespace Market {

struct PackItem {
    std::string item;
    float quantity = 0.0f;
};

}  // namespace Market
