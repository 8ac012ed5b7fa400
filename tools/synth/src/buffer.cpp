/*
 * Sample arithmetic for the synth: time conversion, mixing, levels and fades. Time conversions
 * read one shared rate, which a SampleRateScope replaces for its lifetime, so a sound's length and
 * its timing must be worked out under the same scope. Normalizing measures the peak, then scales
 * by the ratio.
 */
#include "synth/buffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {
namespace {
int g_rate = kSampleRate;
}

int sampleRate() {
    return g_rate;
}

// Scopes nest: each puts back the rate it found, so they must end in reverse order.
SampleRateScope::SampleRateScope(int rate) : _before(g_rate) {
    g_rate = rate;
}

SampleRateScope::~SampleRateScope() {
    g_rate = _before;
}

std::size_t samplesFor(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(seconds * sampleRate()));
}

double secondsAt(std::size_t sample) {
    return static_cast<double>(sample) / sampleRate();
}

void mixInto(Buffer& target, const Buffer& source, std::size_t at, float gain, bool wrap) {
    const std::size_t n = target.size();
    if (n == 0) return;
    for (std::size_t i = 0; i < source.size(); ++i) {
        std::size_t j = at + i;
        if (j >= n) {
            if (!wrap) break;
            // A tail longer than the loop goes round repeatedly: with n = 100, position 250 lands
            // on 50.
            j %= n;
        }
        target[j] += source[i] * gain;
    }
}

void mixPanned(Channels& target, const Buffer& source, std::size_t at, float gain, float pan, bool wrap) {
    // Pan -1..1 becomes 0..90 degrees, so the squared gains add up to 1; centre gives each side
    // about 0.707.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    mixInto(target[0], source, at, gain * static_cast<float>(std::cos(angle)), wrap);
    mixInto(target[1], source, at, gain * static_cast<float>(std::sin(angle)), wrap);
}

float peakOf(const Buffer& b) {
    float peak = 0.0f;
    for (float x : b) peak = std::max(peak, std::fabs(x));
    return peak;
}

float peakOf(const Channels& c) {
    float peak = 0.0f;
    for (const Buffer& b : c) peak = std::max(peak, peakOf(b));
    return peak;
}

float rmsOf(const Buffer& b) {
    if (b.empty()) return 0.0f;
    double sum = 0.0;
    for (float x : b) sum += static_cast<double>(x) * x;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(b.size())));
}

void scale(Buffer& b, float gain) {
    for (float& x : b) x *= gain;
}

void normalize(Buffer& b, float peak) {
    const float current = peakOf(b);
    if (current > 0.0f) scale(b, peak / current);
}

void normalize(Channels& c, float peak) {
    // One peak for both channels keeps their balance; silence stays as it is, avoiding a division
    // by zero.
    const float current = peakOf(c);
    if (current > 0.0f)
        for (Buffer& b : c) scale(b, peak / current);
}

void fadeOut(Buffer& b, double seconds) {
    const std::size_t n = std::min(b.size(), samplesFor(seconds));
    // Counts back from the end, so the last sample is multiplied by exactly 0.
    for (std::size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

float dbToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}

}  // namespace synth
