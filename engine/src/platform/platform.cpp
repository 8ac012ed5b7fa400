/*
 * Opened links and vibrations are recorded first and then handed to an optional callback, so the
 * record is complete even where none is set. useSystemLocale chooses the separator that formatN0
 * puts between groups of digits.
 */
#include "engine/platform.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <locale>

#include "engine/log.h"

namespace engine {

void Platform::openUrl(std::string_view url) {
    _openedUrls.emplace_back(url);
    if (_urlOpener) _urlOpener(_openedUrls.back());
}

void Platform::vibrate(int milliseconds, float strength) {
    // Written as a negated comparison so that a NaN strength is turned away too.
    if (!(strength > 0.0f) || milliseconds <= 0) return;
    _lastVibration = {std::min(milliseconds, 1000), std::min(strength, 1.0f)};
    ++_vibrationCount;
    if (_vibrator) _vibrator(_lastVibration);
}

void Platform::useSystemLocale() {
    try {
        const std::locale loc("");
        const auto& punct = std::use_facet<std::numpunct<char>>(loc);
        const char sep = punct.thousands_sep();
        // C and POSIX locales report no grouping; keep the usual comma then.
        if (!punct.grouping().empty() && sep != '\0') _groupSeparator = std::string(1, sep);
    } catch (const std::exception&) {
        log::warning("Platform: the system locale is not available; digits are grouped with ','");
    }
}

std::string Platform::formatN0(double value) const {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    const double rounded = std::round(value);  // half away from zero
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(rounded));
    const std::string d = digits;
    // The sign comes from the rounded value, so -0.4 gives "0" and not "-0".
    std::string out = rounded < 0 ? "-" : "";
    for (std::size_t i = 0; i < d.size(); ++i) {
        // A separator goes where a multiple of three digits remains: 1234567 gets one before i = 1
        // and i = 4, giving 1,234,567.
        if (i > 0 && (d.size() - i) % 3 == 0) out += _groupSeparator;
        out += d[i];
    }
    return out;
}

}  // namespace engine
