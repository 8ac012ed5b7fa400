/*
 * Synthesizes drum hits as one-shot buffers, sample by sample, from oscillators shaped by decaying
 * envelopes. Kick and snare have a pitched body; snare and hat filter noise drawn from the
 * caller's seed. Velocity scales each hit linearly, and a closing fade brings every buffer to
 * zero, so a cut-off decay doesn't click.
 */
#include "synth/drums.h"

#include "synth/envelope.h"
#include "synth/filter.h"
#include "synth/oscillator.h"

namespace synth {

Buffer kick(float velocity) {
    Buffer out(samplesFor(0.32));
    Oscillator body(Waveform::Sine);
    const Sweep pitch{160.0, 48.0, 0.09};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsAt(i);
        // A 2 ms fade-in keeps the onset from clicking while the sweep gives the punch.
        const double fadeIn = t < 0.002 ? t / 0.002 : 1.0;
        out[i] = body.next(pitch.at(t)) * static_cast<float>(fadeIn * expDecay(t, 0.09)) * velocity;
    }
    fadeOut(out, 0.03);
    return out;
}

Buffer snare(float velocity, unsigned seed) {
    Buffer out(samplesFor(0.22));
    Oscillator body(Waveform::Triangle);
    Oscillator noise(Waveform::Noise, 0.5f, seed);
    Biquad band(Biquad::Mode::BandPass, 3200.0, 0.8);
    const Sweep pitch{240.0, 170.0, 0.04};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsAt(i);
        const double fadeIn = t < 0.001 ? t / 0.001 : 1.0;
        const float tone = body.next(pitch.at(t)) * static_cast<float>(0.55 * expDecay(t, 0.035));
        // The noise gets a longer decay time than the tone (0.055 against 0.035), so the rattle
        // outlasts the body.
        const float rattle = band.process(noise.next(sampleRate())) * static_cast<float>(1.6 * expDecay(t, 0.055));
        out[i] = (tone + rattle) * static_cast<float>(fadeIn) * velocity;
    }
    fadeOut(out, 0.03);
    return out;
}

Buffer hat(float velocity, bool open, unsigned seed) {
    // Open and closed hats differ only in decay time and length; the 30 ms closing fade covers
    // over a third of the closed hat's 80 ms.
    const double tau = open ? 0.09 : 0.018;
    Buffer out(samplesFor(open ? 0.35 : 0.08));
    Oscillator noise(Waveform::Noise, 0.5f, seed);
    Biquad bright(Biquad::Mode::HighPass, 7000.0, 0.9);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsAt(i);
        out[i] = bright.process(noise.next(sampleRate())) * static_cast<float>(expDecay(t, tau)) * velocity;
    }
    fadeOut(out, 0.03);
    return out;
}

}  // namespace synth
