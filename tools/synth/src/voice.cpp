/*
 * Renders one note sample by sample: oscillator output passes through the low-pass filter, then is
 * scaled by the envelope level and the velocity.
 */
#include "synth/voice.h"

#include <cmath>
#include <numbers>

#include "synth/filter.h"

namespace synth {

Buffer playNote(const Voice& voice, double note, double gate, float velocity) {
    Buffer out(samplesFor(voice.envelope.length(gate)));
    Oscillator main(voice.waveform, voice.pulseWidth);
    Oscillator second(voice.waveform, voice.pulseWidth);
    Biquad tone(Biquad::Mode::LowPass, voice.lowPass);
    const double base = noteFrequency(note);
    const double upper = noteFrequency(note + voice.detune);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsAt(i);
        double bend = 0.0;
        // Vibrato phase counts from the end of the delay, so the bend starts at zero and the pitch
        // does not jump.
        if (voice.vibratoDepth > 0.0 && t > voice.vibratoDelay)
            bend = voice.vibratoDepth * std::sin(2.0 * std::numbers::pi * voice.vibratoRate * (t - voice.vibratoDelay));
        // bend is in semitones: 12 gives a ratio of 2, one octave up.
        const double ratio = std::pow(2.0, bend / 12.0);
        float x = main.next(base * ratio);
        if (voice.detune != 0.0) x = 0.5f * (x + second.next(upper * ratio));
        out[i] = tone.process(x) * static_cast<float>(voice.envelope.level(t, gate)) * velocity;
    }
    return out;
}

}  // namespace synth
