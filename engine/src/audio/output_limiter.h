#pragma once
// The last stage of the sound output: the voices are mixed with headroom to spare (each at half its
// level, so that several loud ones rarely add up past full scale), then brought back up here
// and held under a ceiling below full scale. The gain drops at once on a peak that would pass the
// ceiling and recovers over a short release, the same for every channel of a frame, so a loud moment
// is turned down whole instead of being clipped.
#include <cstddef>
#include <cstdint>

namespace engine {

class OutputLimiter {
public:
    // The level every voice is mixed at, and what the limiter multiplies the mix by again.
    static constexpr float kMixHeadroom = 0.5f;
    static constexpr float kMakeUp = 1.0f / kMixHeadroom;
    // -1 dBFS: nothing that leaves the game reaches full scale.
    static constexpr float kCeiling = 0.891251f;

    OutputLimiter(int sampleRate, int channels, float releaseSeconds = 0.12f);

    // Processes interleaved 16-bit frames in place.
    void process(std::int16_t* samples, std::size_t frames);
    float gain() const { return _gain; }
    int channels() const { return _channels; }

private:
    int _channels;
    float _recovery;  // the share of the way back to unit gain taken per frame
    float _gain = 1.0f;
};

}  // namespace engine
