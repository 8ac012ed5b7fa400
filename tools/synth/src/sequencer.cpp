#include "synth/sequencer.h"

#include <cmath>

namespace synth {

std::size_t Song::length() const {
    return static_cast<std::size_t>(std::lround(bars * kStepsPerBar * secondsPerStep() * sampleRate()));
}

std::size_t stepStart(const Song& song, int step) {
    return static_cast<std::size_t>(std::lround(step * song.secondsPerStep() * sampleRate()));
}

Buffer renderSong(const Song& song) {
    Buffer mix(song.length());
    const std::size_t n = mix.size();
    for (const Track& track : song.tracks)
        for (const Note& note : track.notes) {
            const Buffer sound = track.instrument(note, note.length * song.secondsPerStep());
            mixInto(mix, sound, stepStart(song, note.step) % std::max<std::size_t>(n, 1), track.gain, true);
        }
    return mix;
}

}  // namespace synth
