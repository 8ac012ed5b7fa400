/*
 * Applies make-up gain and limiting to 16-bit frames; the gain carries over between calls, so one
 * limiter should follow one continuous stream.
 */
#include "audio/output_limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

// At 48000 Hz and 0.12 s the exponent is -1/5760, so each frame recovers about 0.00017 of the
// remaining way. The lower bounds keep the divisor above zero.
OutputLimiter::OutputLimiter(int sampleRate, int channels, float releaseSeconds)
    : _channels(std::max(1, channels)),
      _recovery(1.0f -
                std::exp(-1.0f / (std::max(1e-3f, releaseSeconds) * static_cast<float>(std::max(1, sampleRate))))) {}

void OutputLimiter::process(std::int16_t* samples, std::size_t frames) {
    constexpr float kFullScale = 32768.0f;
    const float ceiling = kCeiling * kFullScale;
    for (std::size_t f = 0; f < frames; ++f) {
        std::int16_t* frame = samples + f * static_cast<std::size_t>(_channels);
        float peak = 0.0f;
        for (int c = 0; c < _channels; ++c) peak = std::max(peak, std::fabs(static_cast<float>(frame[c]) * kMakeUp));
        _gain += (1.0f - _gain) * _recovery;
        // Tested after the recovery, so the peak has the last word: 60000 against a ceiling of
        // about 29204 gives a gain of 0.487.
        if (peak * _gain > ceiling) _gain = ceiling / peak;
        for (int c = 0; c < _channels; ++c) {
            const float out = std::clamp(static_cast<float>(frame[c]) * kMakeUp * _gain, -ceiling, ceiling);
            frame[c] = static_cast<std::int16_t>(std::lround(out));
        }
    }
}

}  // namespace engine
