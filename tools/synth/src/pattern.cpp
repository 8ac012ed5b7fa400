/*
 * Turns short text into timed notes: pitch names become note numbers, melodies are split at
 * spaces, and drum lanes are read character by character. An unknown token or hit is logged and
 * stays silent for its step, so what follows keeps its time.
 */
#include "synth/pattern.h"

#include <cctype>
#include <string>

#include "engine/log.h"

namespace synth {

int noteNumber(std::string_view name) {
    static constexpr int kOffsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2) return -1;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = kOffsets[letter - 'A'];
    std::size_t at = 1;
    if (name[at] == '#')
        ++semitone, ++at;
    else if (name[at] == 'b')
        --semitone, ++at;
    // A single octave digit must end the name. For "C#" the size check fails first, so nothing
    // past the end is read.
    if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) return -1;
    const int octave = name[at] - '0';
    // "Bb3" gives 12 * 4 + 10 = 58. The lowest name, "Cb0", gives 11, so -1 can't be mistaken for
    // a pitch.
    return 12 * (octave + 1) + semitone;
}

// "A4 - . C5" from step 0 gives A4 at step 0 with length 2 and C5 at step 3 with length 1.
std::vector<Note> parseMelody(std::string_view text, int firstStep, float velocity) {
    std::vector<Note> notes;
    int step = firstStep;
    bool holding = false;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view token = text.substr(at, end - at);
        at = end;
        if (token == "-") {
            // holding is true only after a push, so back() exists. A dash after a rest stays
            // silent but still takes its step.
            if (holding) ++notes.back().length;
        } else if (token == ".") {
            holding = false;
        } else if (const int pitch = noteNumber(token); pitch >= 0) {
            notes.push_back({step, 1, static_cast<double>(pitch), velocity});
            holding = true;
        } else {
            engine::log::warning("synth: '" + std::string(token) + "' is not a note; it rests");
            holding = false;
        }
        ++step;
    }
    return notes;
}

std::vector<Note> parseHits(std::string_view lane, int firstStep) {
    std::vector<Note> hits;
    for (std::size_t i = 0; i < lane.size(); ++i) {
        const int step = firstStep + static_cast<int>(i);
        if (lane[i] == 'x')
            hits.push_back({step, 1, 0.0, 1.0f});
        else if (lane[i] == 'o')
            hits.push_back({step, 1, 0.0, 0.55f});
        else if (lane[i] != '.')
            engine::log::warning(std::string("synth: drum hit '") + lane[i] + "' is not x, o or .");
    }
    return hits;
}

}  // namespace synth
