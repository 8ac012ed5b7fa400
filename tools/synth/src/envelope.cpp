/*
 * Gives the loudness of a sound at a given time, as a four-stage note envelope or a plain
 * exponential decay.
 */
#include "synth/envelope.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

double heldLevel(const Adsr& e, double t) {
    if (t < 0.0) return 0.0;
    if (t < e.attack) return t / e.attack;
    const double intoDecay = t - e.attack;
    if (intoDecay < e.decay) return 1.0 - (1.0 - e.sustain) * (intoDecay / e.decay);
    return e.sustain;
}

}  // namespace

// Release starts from the level reached at the gate, not from sustain: with attack 0.25 and gate
// 0.1 it falls from 0.4. A zero release returns before the division.
double Adsr::level(double t, double gate) const {
    if (t < gate) return heldLevel(*this, t);
    const double intoRelease = t - gate;
    if (intoRelease >= release) return 0.0;
    return heldLevel(*this, gate) * (1.0 - intoRelease / release);
}

double expDecay(double t, double tau) {
    return t < 0.0 ? 0.0 : std::exp(-t / std::max(tau, 1e-6));
}

}  // namespace synth
