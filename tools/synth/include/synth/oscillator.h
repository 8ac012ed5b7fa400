#pragma once
// Band-unlimited chiptune oscillators: a phase accumulator read as one of five waveforms.
#include "engine/random.h"

namespace synth {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

class Oscillator {
public:
    // `pulseWidth` is the high fraction of a square's period (0.5 is a plain square, 0.125 the thin
    // nasal pulse of old consoles). Noise draws a new value once per period, so its frequency
    // sets how coarse it sounds; at the sample rate it is white.
    Oscillator(Waveform waveform, float pulseWidth = 0.5f, unsigned seed = 1);

    // The next sample at `frequency` Hz, in [-1, 1].
    float next(double frequency);
    void setPulseWidth(float pulseWidth) { _pulseWidth = pulseWidth; }

private:
    float shape() const;

    Waveform _waveform;
    float _pulseWidth;
    double _phase = 0.0;
    float _held = 0.0f;
    engine::Random _random;
};

// Frequency of a MIDI note number (69 is A4 at 440 Hz).
double noteFrequency(double midiNote);

// A pitch glide from `from` to `to` Hz over `seconds`, even in musical steps (exponential), held
// at `to` afterwards.
struct Sweep {
    double from;
    double to;
    double seconds;

    double at(double t) const;
};

}  // namespace synth
