/*
 * Mixes the notes of all tracks into a two-channel buffer of the song's length. The track's
 * instrument renders each note, which goes in at its step's sample offset with the pan from
 * notePans. A track with an echo also gathers its notes in one mono buffer, which is mixed in once
 * more at a delay.
 */
#include "synth/sequencer.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace synth {

std::size_t Song::length() const {
    return static_cast<std::size_t>(std::lround(bars * kStepsPerBar * secondsPerStep() * sampleRate()));
}

std::size_t stepStart(const Song& song, int step) {
    // Rounding the whole product, not a running sum of rounded steps, keeps errors from piling up
    // over a song.
    return static_cast<std::size_t>(std::lround(step * song.secondsPerStep() * sampleRate()));
}

namespace {

// Where each note of the track sits: chords fan out over the track's spread, lowest note left.
std::vector<float> notePans(const Track& track) {
    std::vector<float> pans(track.notes.size(), track.pan);
    if (track.spread == 0.0f) return pans;
    std::map<int, std::vector<std::size_t>> byStep;
    for (std::size_t i = 0; i < track.notes.size(); ++i) byStep[track.notes[i].step].push_back(i);
    for (auto& [step, chord] : byStep) {
        // A lone note keeps the track's pan; going on would make last zero and divide by it.
        if (chord.size() < 2) continue;
        std::ranges::sort(chord, {}, [&](std::size_t i) { return track.notes[i].pitch; });
        const auto last = static_cast<float>(chord.size() - 1);
        // With pan 0, spread 0.5 and three notes, the pans come out as -0.5, 0 and 0.5.
        for (std::size_t k = 0; k < chord.size(); ++k)
            pans[chord[k]] = track.pan + track.spread * (2.0f * static_cast<float>(k) / last - 1.0f);
    }
    return pans;
}

}  // namespace

Channels renderSong(const Song& song) {
    const std::size_t n = song.length();
    Channels mix(2, Buffer(n));
    // An empty song leaves here, before the % n below would divide by zero.
    if (n == 0) return mix;
    for (const Track& track : song.tracks) {
        const std::vector<float> pans = notePans(track);
        Buffer dry(track.echo.steps > 0 ? n : 0);
        for (std::size_t i = 0; i < track.notes.size(); ++i) {
            const Note& note = track.notes[i];
            const Buffer sound = track.instrument(note, note.length * song.secondsPerStep());
            const std::size_t at = stepStart(song, note.step) % n;
            mixPanned(mix, sound, at, track.gain, pans[i], true);
            if (!dry.empty()) mixInto(dry, sound, at, track.gain, true);
        }
        // dry already carries track.gain, so echo.gain is relative to the track's own level.
        if (!dry.empty())
            mixPanned(mix, dry, stepStart(song, track.echo.steps) % n, track.echo.gain, track.echo.pan, true);
    }
    return mix;
}

}  // namespace synth
