#pragma once
// The text the songs are written in, one token per sixteenth step.
//   melody: "C4 - - . E4 . G4 -"  a note name starts a note, "-" holds it one more step, "." rests
//   drums:  "x...x...x.o.x..."     "x" a full hit, "o" a soft one, "." nothing (no spaces needed)
#include <string_view>
#include <vector>

namespace synth {

struct Note {
    int step = 0;       // sixteenth from the start of the song
    int length = 1;     // in sixteenths
    double pitch = 60;  // MIDI note number
    float velocity = 1.0f;
};

// MIDI number of a name such as "C4", "F#3" or "Bb5" (C4 is 60), or -1 when it is not one.
int noteNumber(std::string_view name);

// Notes of a melody line that starts at `firstStep`. Unknown tokens are logged and rest.
std::vector<Note> parseMelody(std::string_view text, int firstStep, float velocity = 1.0f);

// Hits of a drum lane that starts at `firstStep`; each hit is one step long at pitch 0.
std::vector<Note> parseHits(std::string_view lane, int firstStep);

}  // namespace synth
