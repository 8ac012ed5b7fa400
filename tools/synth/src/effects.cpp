#include "synth/effects.h"

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/random.h"
#include "synth/dc.h"
#include "synth/envelope.h"
#include "synth/filter.h"
#include "synth/limiter.h"
#include "synth/oscillator.h"
#include "synth/pattern.h"
#include "synth/voice.h"

namespace synth {
namespace {

// Effects sit right under the ceiling; the music is mixed lower so the effects stand out of it.
constexpr float kEffectPeakDb = -1.5f;
// The rolling loop plays under everything for the whole run: it sits below the music (its average
// some 3 to 4 dB under the music's), a bed the chimes and hits stand out of rather than a roar.
constexpr float kRollingPeakDb = -14.5f;

Buffer finish(Buffer b, float peakDb = kEffectPeakDb) {
    removeDc(b, false);
    normalize(b, dbToGain(peakDb));
    limit(b, {});
    return b;
}

// A wooden knock: a sine that drops a little in pitch under a tick of band-passed noise.
Buffer knock(double frequency, double tau, unsigned seed) {
    Buffer out(samplesFor(tau * 7.0));
    Oscillator tone(Waveform::Sine);
    Oscillator noise(Waveform::Noise, 0.5f, seed);
    Biquad tick(Biquad::Mode::BandPass, frequency * 2.3, 1.5);
    const Sweep pitch{frequency * 1.25, frequency, tau};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsAt(i);
        const double fadeIn = t < 0.0005 ? t / 0.0005 : 1.0;
        const float body = tone.next(pitch.at(t)) * static_cast<float>(expDecay(t, tau));
        const float click = tick.process(noise.next(sampleRate())) * static_cast<float>(1.5 * expDecay(t, tau * 0.4));
        out[i] = (body + click) * static_cast<float>(fadeIn);
    }
    fadeOut(out, tau);
    return out;
}

// A falling sine for the weight of a body or a board hitting the ground.
Buffer thump(double from, double to, double tau) {
    Buffer out(samplesFor(tau * 6.0));
    Oscillator tone(Waveform::Sine);
    const Sweep pitch{from, to, tau};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsAt(i);
        const double fadeIn = t < 0.002 ? t / 0.002 : 1.0;
        out[i] = tone.next(pitch.at(t)) * static_cast<float>(fadeIn * expDecay(t, tau));
    }
    fadeOut(out, tau);
    return out;
}

// Noise through a low-pass whose cutoff glides from `brightFrom` to `brightTo`.
Buffer noiseBurst(double seconds, double tau, double brightFrom, double brightTo, unsigned seed) {
    Buffer out(samplesFor(seconds));
    Oscillator noise(Waveform::Noise, 0.5f, seed);
    Biquad tone(Biquad::Mode::LowPass, brightFrom);
    const Sweep cutoff{brightFrom, brightTo, seconds};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsAt(i);
        if (i % 32 == 0) tone.set(cutoff.at(t), 0.7071);
        const double fadeIn = t < 0.001 ? t / 0.001 : 1.0;
        out[i] = tone.process(noise.next(sampleRate())) * static_cast<float>(fadeIn * expDecay(t, tau));
    }
    fadeOut(out, 0.02);
    return out;
}

// An oscillator gliding along `pitch`, shaped by `envelope` over `gate`, softened by a low-pass.
Buffer sweepTone(Waveform waveform, float pulseWidth, const Sweep& pitch, const Adsr& envelope, double gate,
                 double lowPass) {
    Buffer out(samplesFor(envelope.length(gate)));
    Oscillator tone(waveform, pulseWidth);
    Biquad soften(Biquad::Mode::LowPass, lowPass);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsAt(i);
        out[i] = soften.process(tone.next(pitch.at(t))) * static_cast<float>(envelope.level(t, gate));
    }
    return out;
}

// Runs a filter twice round a loop and keeps the second pass: its state entering the first sample
// is the state the last one leaves, so the filtered loop has no seam either.
void filterCircular(Buffer& b, const std::function<float(float)>& filter) {
    for (float x : b) filter(x);
    for (float& x : b) x = filter(x);
}

}  // namespace

Buffer rollingLoop() {
    constexpr double kSeconds = 2.0;
    constexpr int kJoints = 4;  // pavement joints passed per loop, each ticked by both trucks
    Buffer roll(samplesFor(kSeconds));
    Oscillator noise(Waveform::Noise, 0.5f, 1101);
    for (float& x : roll) x = noise.next(sampleRate());
    Biquad low1(Biquad::Mode::LowPass, 380.0, 0.8);
    Biquad low2(Biquad::Mode::LowPass, 900.0);
    Biquad noRumbleBelow(Biquad::Mode::HighPass, 45.0);
    filterCircular(roll, [&](float x) { return noRumbleBelow.process(low2.process(low1.process(x))); });
    // The roar swells gently a whole number of times per loop, as the grain of the street changes.
    for (std::size_t i = 0; i < roll.size(); ++i) {
        const double phase = secondsAt(i) / kSeconds;
        roll[i] *= static_cast<float>(1.0 + 0.18 * std::sin(2.0 * std::numbers::pi * 3.0 * phase) +
                                      0.08 * std::sin(2.0 * std::numbers::pi * 7.0 * phase));
    }
    normalize(roll, 1.0f);
    for (int j = 0; j < kJoints; ++j) {
        const double at = (j + 0.3) * kSeconds / kJoints;
        mixInto(roll, knock(620.0, 0.006, 1200 + j), samplesFor(at), 0.5f, true);
        mixInto(roll, knock(560.0, 0.006, 1300 + j), samplesFor(at + 0.075), 0.4f, true);
    }
    removeDc(roll, true);
    normalize(roll, dbToGain(kRollingPeakDb));
    limit(roll, {.circular = true});
    return roll;
}

Buffer jumpTakeOff() {
    Buffer out(samplesFor(0.32));
    mixInto(out, knock(900.0, 0.012, 2101), 0, 0.7f, false);
    mixInto(out, thump(180.0, 90.0, 0.03), 0, 0.5f, false);
    const Adsr rise{0.012, 0.2, 0.0, 0.0};
    mixInto(out, sweepTone(Waveform::Triangle, 0.5f, {280.0, 900.0, 0.17}, rise, 0.212, 5000.0), samplesFor(0.018),
            0.9f, false);
    mixInto(out, sweepTone(Waveform::Square, 0.25f, {280.0, 900.0, 0.17}, rise, 0.212, 2500.0), samplesFor(0.018),
            0.25f, false);
    fadeOut(out, 0.02);
    return finish(std::move(out));
}

Buffer jumpLanding() {
    Buffer out(samplesFor(0.4));
    mixInto(out, thump(120.0, 42.0, 0.075), 0, 1.0f, false);
    mixInto(out, noiseBurst(0.16, 0.03, 3500.0, 900.0, 3101), 0, 0.6f, false);
    mixInto(out, knock(320.0, 0.014, 3102), samplesFor(0.004), 0.45f, false);
    mixInto(out, knock(410.0, 0.01, 3103), samplesFor(0.05), 0.18f, false);
    fadeOut(out, 0.03);
    return finish(std::move(out));
}

Buffer fall() {
    // The hit comes first and at full weight: a deep body blow under a crunch of bright noise, the
    // moment the skater meets the obstacle. The groan of the fall and the board's clatter follow.
    Buffer out(samplesFor(1.6));
    mixInto(out, thump(88.0, 30.0, 0.2), 0, 1.0f, false);
    mixInto(out, thump(180.0, 70.0, 0.05), 0, 0.7f, false);
    mixInto(out, noiseBurst(0.5, 0.09, 9500.0, 900.0, 4101), 0, 0.75f, false);
    mixInto(out, noiseBurst(0.9, 0.25, 2500.0, 300.0, 4103), samplesFor(0.01), 0.45f, false);
    mixInto(out, knock(260.0, 0.02, 4104), 0, 0.6f, false);
    const Adsr whoop{0.02, 0.1, 0.7, 0.12};
    mixInto(out, sweepTone(Waveform::Square, 0.5f, {520.0, 80.0, 0.45}, whoop, 0.4, 1800.0), samplesFor(0.08), 0.16f,
            false);
    // The board clatters away: knocks that come slower and softer as it settles.
    engine::Random random(4102);
    double at = 0.3;
    float level = 0.6f;
    for (int i = 0; i < 11 && at < 1.4; ++i) {
        const double frequency = random.range(480.0f, 1150.0f);
        mixInto(out, knock(frequency, random.range(0.007f, 0.014f), 4200 + i), samplesFor(at), level, false);
        at += 0.045 + 0.02 * i + random.range(0.0f, 0.05f);
        level *= 0.82f;
    }
    fadeOut(out, 0.05);
    return finish(std::move(out));
}

Buffer coinChime() {
    // Two bright notes; the second rings out like a small bell.
    constexpr double kStep = 0.06;
    Buffer out(samplesFor(0.42));
    const Voice first{
        .waveform = Waveform::Square, .pulseWidth = 0.25f, .envelope = {0.002, 0.04, 0.8, 0.012}, .lowPass = 9000.0};
    const Voice second{
        .waveform = Waveform::Square, .pulseWidth = 0.25f, .envelope = {0.002, 0.3, 0.0, 0.0}, .lowPass = 9000.0};
    const Voice bell{.waveform = Waveform::Sine, .envelope = {0.002, 0.34, 0.0, 0.0}};
    mixInto(out, playNote(first, noteNumber("B5"), kStep, 0.6f), 0, 1.0f, false);
    mixInto(out, playNote(bell, noteNumber("B5"), 0.05, 0.5f), 0, 1.0f, false);
    mixInto(out, playNote(second, noteNumber("E6"), 0.302, 0.6f), samplesFor(kStep), 1.0f, false);
    mixInto(out, playNote(bell, noteNumber("E6"), 0.342, 0.6f), samplesFor(kStep), 1.0f, false);
    mixInto(out, playNote(bell, noteNumber("E7"), 0.2, 0.12f), samplesFor(kStep), 1.0f, false);
    fadeOut(out, 0.03);
    return finish(std::move(out));
}

Buffer powerUp() {
    constexpr double kStep = 0.075;
    const char* notes[] = {"G5", "B5", "D6", "G6"};
    Buffer out(samplesFor(0.75));
    const Voice lead{.waveform = Waveform::Square,
                     .pulseWidth = 0.5f,
                     .envelope = {0.003, 0.05, 0.7, 0.03},
                     .lowPass = 6000.0,
                     .detune = 0.1};
    const Voice ring{.waveform = Waveform::Square,
                     .pulseWidth = 0.5f,
                     .envelope = {0.003, 0.45, 0.0, 0.0},
                     .lowPass = 6000.0,
                     .vibratoDepth = 0.25,
                     .vibratoRate = 9.0,
                     .vibratoDelay = 0.06,
                     .detune = 0.1};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        const Buffer note = playNote(last ? ring : lead, noteNumber(notes[i]), last ? 0.45 : kStep, 0.55f);
        mixInto(out, note, samplesFor(i * kStep), 1.0f, false);
        // An octave echo a step later gives the sparkle.
        const Voice echo{.waveform = Waveform::Triangle, .envelope = {0.003, 0.12, 0.0, 0.0}};
        mixInto(out, playNote(echo, noteNumber(notes[i]) + 12, 0.12, 0.3f), samplesFor(i * kStep + 0.03), 1.0f, false);
    }
    fadeOut(out, 0.05);
    return finish(std::move(out));
}

Buffer newBest() {
    // C E G C rising quickly, then the chord together, ringing with a slow shimmer.
    constexpr double kStep = 0.09;
    const char* run[] = {"C6", "E6", "G6", "C7"};
    Buffer out(samplesFor(1.4));
    const Voice lead{.waveform = Waveform::Square,
                     .pulseWidth = 0.5f,
                     .envelope = {0.003, 0.06, 0.6, 0.03},
                     .lowPass = 7000.0,
                     .detune = 0.08};
    for (int i = 0; i < 4; ++i)
        mixInto(out, playNote(lead, noteNumber(run[i]), kStep, 0.5f), samplesFor(i * kStep), 1.0f, false);
    const Voice ring{.waveform = Waveform::Square,
                     .pulseWidth = 0.25f,
                     .envelope = {0.004, 0.9, 0.0, 0.0},
                     .lowPass = 6500.0,
                     .vibratoDepth = 0.2,
                     .vibratoRate = 6.0,
                     .vibratoDelay = 0.15,
                     .detune = 0.12};
    const Voice bell{.waveform = Waveform::Sine, .envelope = {0.003, 0.8, 0.0, 0.0}};
    for (const char* note : {"C6", "E6", "G6", "C7"}) {
        mixInto(out, playNote(ring, noteNumber(note), 0.9, 0.28f), samplesFor(4 * kStep), 1.0f, false);
        mixInto(out, playNote(bell, noteNumber(note) + 12, 0.8, 0.12f), samplesFor(4 * kStep + 0.02), 1.0f, false);
    }
    fadeOut(out, 0.08);
    return finish(std::move(out));
}

}  // namespace synth
