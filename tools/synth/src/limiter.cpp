#include "synth/limiter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace synth {
namespace {

// The gain each sample needs on its own, then spread to its neighbours as a linear ramp, so the
// gain glides into a peak instead of stepping at it.
std::vector<float> rampedRequiredGain(const Channels& c, float ceiling, std::size_t reach, bool circular) {
    const std::size_t n = c.front().size();
    std::vector<float> gain(n, 1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        float level = 0.0f;
        for (const Buffer& b : c) level = std::max(level, std::fabs(b[i]));
        if (level <= ceiling) continue;
        const float cut = 1.0f - ceiling / level;
        for (std::size_t k = 0; k <= reach; ++k) {
            const float g = 1.0f - cut * (1.0f - static_cast<float>(k) / static_cast<float>(reach + 1));
            for (const long offset : {static_cast<long>(k), -static_cast<long>(k)}) {
                long j = static_cast<long>(i) + offset;
                if (j < 0 || j >= static_cast<long>(n)) {
                    if (!circular) continue;
                    j = (j + static_cast<long>(n)) % static_cast<long>(n);
                }
                gain[j] = std::min(gain[j], g);
            }
        }
    }
    return gain;
}

}  // namespace

void limit(Buffer& b, const LimiterSettings& settings) {
    Channels one{std::move(b)};
    limit(one, settings);
    b = std::move(one.front());
}

void limit(Channels& c, const LimiterSettings& settings) {
    if (c.empty() || c.front().empty()) return;
    const std::size_t n = c.front().size();
    const float ceiling = dbToGain(settings.ceilingDb);
    const std::size_t reach = std::max<std::size_t>(1, samplesFor(settings.lookaheadSeconds));
    const std::vector<float> required = rampedRequiredGain(c, ceiling, reach, settings.circular);

    const float recovery = 1.0f - static_cast<float>(std::exp(-1.0 / (settings.releaseSeconds * sampleRate())));
    float gain = 1.0f;
    auto follow = [&](std::size_t i) {
        gain = std::min(required[i], gain + (1.0f - gain) * recovery);
        return gain;
    };
    // A circular pass first runs once round the loop so the gain entering sample 0 is the gain the
    // end leaves behind.
    if (settings.circular)
        for (std::size_t i = 0; i < n; ++i) follow(i);
    for (std::size_t i = 0; i < n; ++i) {
        const float g = follow(i);
        for (Buffer& b : c) b[i] = std::clamp(b[i] * g, -ceiling, ceiling);
    }
}

}  // namespace synth
