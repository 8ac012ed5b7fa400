/*
 * Two streaming filters whose settings can change mid-signal: setCutoff and set recompute only the
 * coefficients, while process advances the stored history by one sample. That history carries over
 * between calls, so one instance serves one channel, fed in order.
 */
#include "synth/filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/buffer.h"

namespace synth {
namespace {

// Cutoffs at or above Nyquist make the coefficients meaningless: keep them just under it.
double clampCutoff(double cutoff) {
    return std::clamp(cutoff, 1.0, 0.45 * sampleRate());
}

}  // namespace

OnePole::OnePole(Mode mode, double cutoff) : _mode(mode) {
    setCutoff(cutoff);
}

void OnePole::setCutoff(double cutoff) {
    // The clamped cutoff keeps _a between 0 and about 0.94 (1 - exp(-0.9π)), so _low approaches x
    // without overshooting it.
    _a = 1.0 - std::exp(-2.0 * std::numbers::pi * clampCutoff(cutoff) / sampleRate());
}

float OnePole::process(float x) {
    _low += _a * (x - _low);
    return static_cast<float>(_mode == Mode::LowPass ? _low : x - _low);
}

Biquad::Biquad(Mode mode, double cutoff, double q) : _mode(mode) {
    set(cutoff, q);
}

void Biquad::set(double cutoff, double q) {
    const double w = 2.0 * std::numbers::pi * clampCutoff(cutoff) / sampleRate();
    // w stays between 0 and 0.9π, so alpha is positive and a0 below exceeds 1. The floor on q
    // keeps this division away from zero.
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    const double c = std::cos(w);
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    switch (_mode) {
        case Mode::LowPass:
            b0 = (1.0 - c) / 2.0, b1 = 1.0 - c, b2 = (1.0 - c) / 2.0;
            break;
        case Mode::HighPass:
            b0 = (1.0 + c) / 2.0, b1 = -(1.0 + c), b2 = (1.0 + c) / 2.0;
            break;
        case Mode::BandPass:
            b0 = alpha, b1 = 0.0, b2 = -alpha;
            break;
    }
    const double a0 = 1.0 + alpha;
    _b0 = b0 / a0, _b1 = b1 / a0, _b2 = b2 / a0;
    _a1 = -2.0 * c / a0, _a2 = (1.0 - alpha) / a0;
}

float Biquad::process(float x) {
    const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // The older value shifts first; storing x in _x1 before that would lose the previous sample.
    _x2 = _x1, _x1 = x;
    _y2 = _y1, _y1 = y;
    return static_cast<float>(y);
}

}  // namespace synth
