/*
 * An address reaches the browser only after isWebAddress has accepted it.
 */
#include "platform/PrivacyPage.h"

#include <algorithm>
#include <string>

#include "engine/platform.h"
#include "platform/Logger.h"

bool isWebAddress(std::string_view url) {
    const auto startsWith = [url](std::string_view prefix) {
        return url.size() > prefix.size() && url.substr(0, prefix.size()) == prefix;
    };
    if (!startsWith("https://") && !startsWith("http://")) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, a byte such as 0xC3 would be negative and be taken for a control
        // character.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

bool openPrivacyPage(engine::Platform& platform, std::string_view url) {
    if (!isWebAddress(url)) {
        logMessage("PrivacyManager", "refused to open '" + std::string(url) + "': not a web address", logType::warning);
        return false;
    }
    platform.openUrl(url);
    return true;
}
