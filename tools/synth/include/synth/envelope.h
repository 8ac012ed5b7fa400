#pragma once
// Loudness shapes over a note's life.

namespace synth {

// Attack, decay and release in seconds, sustain as a level in [0, 1]. Segments are straight lines:
// 0 → 1 over the attack, 1 → sustain over the decay, sustain until the gate closes, then whatever
// level was reached falls to 0 over the release. A gate shorter than attack + decay releases from
// where the note got to.
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.05;

    double level(double t, double gate) const;
    // The note's whole length: the gate plus its release.
    double length(double gate) const { return gate + release; }
};

// exp(-t / tau): the natural ring-out of plucked and struck sounds.
double expDecay(double t, double tau);

}  // namespace synth
