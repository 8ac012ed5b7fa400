#pragma once
// Small filters for taming raw waveforms and shaping noise.

namespace synth {

// One pole: a gentle 6 dB per octave slope, cheap enough to sweep every sample.
class OnePole {
public:
    enum class Mode { LowPass, HighPass };
    OnePole(Mode mode, double cutoff);

    void setCutoff(double cutoff);
    float process(float x);

private:
    Mode _mode;
    double _a = 0.0;
    double _low = 0.0;
};

// Two poles (the audio-cookbook biquad): 12 dB per octave with a resonance `q` (0.707 is flat).
class Biquad {
public:
    enum class Mode { LowPass, HighPass, BandPass };
    Biquad(Mode mode, double cutoff, double q = 0.7071);

    void set(double cutoff, double q);
    float process(float x);

private:
    Mode _mode;
    double _b0 = 1.0, _b1 = 0.0, _b2 = 0.0, _a1 = 0.0, _a2 = 0.0;
    double _x1 = 0.0, _x2 = 0.0, _y1 = 0.0, _y2 = 0.0;
};

}  // namespace synth
