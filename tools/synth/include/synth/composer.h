#pragma once
// Writes a song's parts from a short description: key, chords, and per-part patterns. The lead is
// composed from a seed: two-bar motifs whose strong beats land on the chord's notes.
#include <string>
#include <vector>

#include "synth/sequencer.h"
#include "synth/voice.h"

namespace synth {

struct DrumLanes {
    std::string kick, snare, hat, openHat;  // one bar each, 16 characters ("x", "o", ".")
};

struct Section {
    std::vector<int> chords;  // scale degree of each bar's chord, 0 = tonic; repeated to fill the bars
    int bars = 8;
    bool lead = true;
    int leadOctaveShift = 0;
    int melody = 0;  // sections with the same melody share their motifs, refitted to their chords
    DrumLanes drums;
};

struct SongPlan {
    double bpm = 120.0;
    int tonic = 60;  // MIDI note of the key's tonic in the lead's octave
    bool minor = false;
    unsigned seed = 1;
    std::vector<Section> sections;
    DrumLanes lastBarFill;  // replaces the drums of the very last bar, leading back into the start
    // One bar each: "R" root, "O" octave, "5" fifth, "-" hold, "." rest.
    std::string bassPattern;
    // One bar each: "1" "3" "5" chord notes, "8" the root an octave up, "-" hold, "." rest.
    std::string arpPattern;
    std::vector<std::string> leadRhythms;  // two bars each: "x" a new note, "-" hold, "." rest
    int bassOctavesDown = 3;               // below the tonic of the lead
    bool pad = false;                      // a soft held chord under everything
    Voice bass, arp, lead, padVoice;
    float bassGain = 0.35f, arpGain = 0.1f, leadGain = 0.22f, padGain = 0.08f;
    float kickGain = 0.55f, snareGain = 0.3f, hatGain = 0.09f;
};

Song compose(const SongPlan& plan);

}  // namespace synth
