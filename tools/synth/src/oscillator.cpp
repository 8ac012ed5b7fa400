/*
 * Produces one sample per call from a phase counted in cycles, from 0 up to 1, and converts note
 * numbers and timed glides to values on a geometric scale.
 */
#include "synth/oscillator.h"

#include <cmath>
#include <numbers>

#include "synth/buffer.h"

namespace synth {

Oscillator::Oscillator(Waveform waveform, float pulseWidth, unsigned seed)
    : _waveform(waveform), _pulseWidth(pulseWidth), _random(seed) {
    if (_waveform == Waveform::Noise) _held = _random.range(-1.0f, 1.0f);
}

float Oscillator::shape() const {
    switch (_waveform) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * _phase));
        case Waveform::Square:
            return _phase < _pulseWidth ? 1.0f : -1.0f;
        case Waveform::Triangle:
            return static_cast<float>(1.0 - 4.0 * std::fabs(_phase - 0.5));
        case Waveform::Saw:
            return static_cast<float>(2.0 * _phase - 1.0);
        case Waveform::Noise:
            return _held;
    }
    return 0.0f;
}

float Oscillator::next(double frequency) {
    const float value = shape();
    _phase += frequency / sampleRate();
    if (_phase >= 1.0) {
        // floor removes every whole cycle, so even a step across several lands back in range: 2.3
        // becomes 0.3. Noise draws a new value only here, so the frequency sets how often it
        // changes.
        _phase -= std::floor(_phase);
        if (_waveform == Waveform::Noise) _held = _random.range(-1.0f, 1.0f);
    }
    return value;
}

double noteFrequency(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

double Sweep::at(double t) const {
    if (seconds <= 0.0 || t >= seconds) return to;
    if (t <= 0.0) return from;
    // Equal times give equal ratios: 400 to 100 over 1 s passes 200 at 0.5 s. from is the divisor,
    // so it must not be zero.
    return from * std::pow(to / from, t / seconds);
}

}  // namespace synth
