#pragma once
// A tiny tracker: tracks of notes on a sixteenth grid, mixed into one seamless loop.
#include <functional>
#include <vector>

#include "synth/buffer.h"
#include "synth/pattern.h"

namespace synth {

// Renders one note; `gate` is the note's written length in seconds.
using Instrument = std::function<Buffer(const Note& note, double gate)>;

// A repeat of a whole track, a few steps later and elsewhere between the speakers: a stereo delay
// that widens a part while its first sounding stays where the track sits.
struct Echo {
    int steps = 0;  // how many sixteenths later; 0 for none
    float gain = 0.0f;
    float pan = 0.0f;
};

struct Track {
    Instrument instrument;
    std::vector<Note> notes;
    float gain = 1.0f;
    float pan = 0.0f;  // -1 left, 0 centre, +1 right
    // Notes that start on the same step (a chord) fan out over pan ± spread, the lowest to the left.
    float spread = 0.0f;
    Echo echo{};
};

struct Song {
    double bpm = 120.0;
    int bars = 16;
    std::vector<Track> tracks;

    static constexpr int kStepsPerBar = 16;
    double secondsPerStep() const { return 60.0 / bpm / 4.0; }
    std::size_t length() const;  // samples in one pass of the loop
};

// Sample at which `step` starts.
std::size_t stepStart(const Song& song, int step);

// Every track mixed into one pass of the loop, left and right; notes (and echoes) still sounding at
// the end ring on from the start, so the loop plays round without a seam.
Channels renderSong(const Song& song);

}  // namespace synth
