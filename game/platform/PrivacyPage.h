#pragma once
// Opens a privacy-policy page in the device's browser. Only web addresses are handed over: anything else
// (another scheme, blanks or control characters) is logged and not opened.
#include <string_view>

namespace engine {
class Platform;
}

bool isWebAddress(std::string_view url);
// False when the address was refused.
bool openPrivacyPage(engine::Platform& platform, std::string_view url);
