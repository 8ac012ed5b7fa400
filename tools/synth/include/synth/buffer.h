#pragma once
// Sound as plain float samples in [-1, 1], and the few operations every sound needs.
#include <cstddef>
#include <vector>

namespace synth {

// The effects are mono (the game places them between the speakers); the music is stereo, mixed as a
// band would be, voices placed left and right around a centred bass and kick. The music is made at
// this rate, which keeps its files small; the effects at kEffectsRate, the output's own, so that they
// keep the top of their chimes and crashes, unless they have no top to keep (then at this rate).
constexpr int kSampleRate = 22050;
constexpr int kEffectsRate = 44100;

// The rate of the sound being made now: kSampleRate unless a SampleRateScope says otherwise.
int sampleRate();

// Makes sounds at `rate` while it lives (one file at a time, on one thread).
class SampleRateScope {
public:
    explicit SampleRateScope(int rate);
    ~SampleRateScope();
    SampleRateScope(const SampleRateScope&) = delete;
    SampleRateScope& operator=(const SampleRateScope&) = delete;

private:
    int _before;
};

using Buffer = std::vector<float>;
// A sound's channels of equal length: one for an effect, left and right for the music.
using Channels = std::vector<Buffer>;

std::size_t samplesFor(double seconds);
double secondsAt(std::size_t sample);

// Adds `source` × gain into `target` starting at `at`. With `wrap` the part that runs past the end of
// `target` continues at its start, which is how a loop's last notes ring on into its first bar.
void mixInto(Buffer& target, const Buffer& source, std::size_t at, float gain, bool wrap);

// Adds `source` × gain into the two channels of `target`, placed at `pan` (-1 left, 0 centre, +1 right)
// with equal power: a centred sound gets 0.71 of itself on each side and keeps its loudness wherever
// it sits.
void mixPanned(Channels& target, const Buffer& source, std::size_t at, float gain, float pan, bool wrap);

float peakOf(const Buffer& b);
float peakOf(const Channels& c);
float rmsOf(const Buffer& b);
void scale(Buffer& b, float gain);
// Scales so that the loudest sample sits at `peak` (linear); silence stays silence.
void normalize(Buffer& b, float peak);
// The same over all channels together, so that their balance stays.
void normalize(Channels& c, float peak);

// Ramps the last `seconds` down to zero so a one-shot never ends on a step.
void fadeOut(Buffer& b, double seconds);

float dbToGain(float db);

}  // namespace synth
