#pragma once
// A pitched instrument: one oscillator through an envelope and a low-pass, with optional vibrato.
#include "synth/buffer.h"
#include "synth/envelope.h"
#include "synth/oscillator.h"

namespace synth {

struct Voice {
    Waveform waveform = Waveform::Square;
    float pulseWidth = 0.5f;
    Adsr envelope;
    double lowPass = 8000.0;     // Hz; softens the raw edges of square and saw
    double vibratoDepth = 0.0;   // semitones
    double vibratoRate = 5.5;    // Hz
    double vibratoDelay = 0.15;  // seconds before the vibrato sets in, as a player would
    double detune = 0.0;         // semitones; a second oscillator this far up thickens the sound
};

// One note `gate` seconds long, plus its release, at MIDI pitch `note`.
Buffer playNote(const Voice& voice, double note, double gate, float velocity);

}  // namespace synth
