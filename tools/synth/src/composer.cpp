#include "synth/composer.h"

#include <algorithm>
#include <array>

#include "engine/random.h"
#include "synth/drums.h"

namespace synth {
namespace {

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};
constexpr int kBar = Song::kStepsPerBar;

// Rounds down where plain division rounds toward zero: -1 over 7 gives -1, not 0. Degrees below
// the tonic need this to find their octave.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Semitones above the tonic of a scale degree; degrees past 6 climb into the next octave.
int semitones(const SongPlan& plan, int degree) {
    const auto& scale = plan.minor ? kMinor : kMajor;
    // Degree -1 in major is octave -1 and scale entry 6, so -12 + 11 = -1, the semitone under the
    // tonic.
    const int octave = floorDiv(degree, 7);
    return 12 * octave + scale[degree - 7 * octave];
}

bool isChordTone(int degree, int chord) {
    // The distance above the chord's root, brought into 0 to 6 even when negative; 0, 2 and 4 are
    // root, third and fifth.
    const int d = ((degree - chord) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4;
}

int nearestChordTone(int target, int chord) {
    // Ends at distance 1 at the latest, since no degree is further than that from a chord note.
    // The lower side is tried first, so degree 1 over chord 0 goes to 0 rather than 2.
    for (int distance = 0;; ++distance) {
        if (isChordTone(target - distance, chord)) return target - distance;
        if (isChordTone(target + distance, chord)) return target + distance;
    }
}

// Chord roots are kept within a fifth of the tonic so the bass line doesn't leap by octaves.
int chordRoot(const SongPlan& plan, int chord, int octaveBelowLead) {
    int s = semitones(plan, chord);
    // In major, chord 5 is 9 semitones up and becomes 3 down, while chord 4 at 7 stays.
    if (s > 7) s -= 12;
    return plan.tonic - 12 * octaveBelowLead + s;
}

// Plays a one-bar pattern of single-character symbols; `pitchOf` gives the pitch of a symbol.
template <typename PitchOf>
void playBar(std::vector<Note>& out, const std::string& pattern, int firstStep, PitchOf pitchOf) {
    bool holding = false;
    for (int i = 0; i < static_cast<int>(pattern.size()); ++i) {
        const char c = pattern[i];
        if (c == '-') {
            // A hold with no note before it in this bar does nothing. Without the flag it would
            // stretch a note from an earlier bar, or touch an empty list.
            if (holding) ++out.back().length;
        } else if (c == '.') {
            holding = false;
        } else {
            // Notes on a beat, every fourth step, are played louder than those between.
            out.push_back({firstStep + i, 1, static_cast<double>(pitchOf(c)), i % 4 == 0 ? 1.0f : 0.8f});
            holding = true;
        }
    }
}

struct MotifNote {
    int offset;  // step within the two bars
    int length;
    int degree;
};

using Motif = std::vector<MotifNote>;
using TwoChords = std::array<int, 2>;

// A two-bar line over `chords`: strong beats land on the chord's notes, the rest move by small steps.
Motif writeMotif(const std::string& rhythm, const TwoChords& chords, engine::Random& random, int& degree) {
    // Single steps are listed twice, so they come up more often than wider moves.
    static constexpr int kMoves[] = {-2, -1, -1, 1, 1, 2, -3, 3};
    Motif motif;
    for (int i = 0; i < static_cast<int>(rhythm.size()); ++i) {
        // Lengthens the last note only if it reaches right up to this step. A hold after a rest
        // falls through to the next test and is skipped.
        if (rhythm[i] == '-' && !motif.empty() && motif.back().offset + motif.back().length == i) {
            ++motif.back().length;
            continue;
        }
        if (rhythm[i] != 'x') continue;
        // Steps 0 to 15 use the first chord, later ones the second.
        const int chord = chords[std::min(i / kBar, 1)];
        // Strong beats fall every half bar: the line drifts a little, then snaps to the chord.
        if (i % 8 == 0) {
            degree = nearestChordTone(degree + random.range(-1, 2), chord);
        } else {
            degree += kMoves[random.range(0, 8)];
            // Moves that leave 0 to 9 are mirrored back inside, so -2 becomes 2 and 11 becomes 7,
            // and the line turns round instead of sticking at the edge.
            if (degree < 0) degree = -degree;
            if (degree > 9) degree = 18 - degree;
        }
        motif.push_back({i, 1, degree});
    }
    return motif;
}

// The same line over other chords: its strong-beat notes move to the nearest note of the new chord.
Motif refit(Motif motif, const TwoChords& chords) {
    // Works on its own copy, so writeLead can refit the same motif twice from the original.
    for (MotifNote& n : motif)
        if (n.offset % 8 == 0) n.degree = nearestChordTone(n.degree, chords[std::min(n.offset / kBar, 1)]);
    return motif;
}

// Degrees turn into pitches here: with tonic 60, major, degree 4 and a shift of 1, the note is 60
// + 12 + 7 = 79.
void placeMotif(std::vector<Note>& out, const SongPlan& plan, const Motif& motif, int firstStep, int octaveShift) {
    for (const MotifNote& n : motif)
        out.push_back({firstStep + n.offset, n.length,
                       static_cast<double>(plan.tonic + 12 * octaveShift + semitones(plan, n.degree)),
                       n.offset % 8 == 0 ? 1.0f : 0.85f});
}

// Eight bars of lead in four phrases: a motif, an answer, the motif again over its new chords, and
// a closing phrase that settles on a long chord note.
void writeLead(std::vector<Note>& out, const SongPlan& plan, const Section& section, const std::vector<int>& chords,
               int firstBar) {
    // Sections with the same melody number start from the same random sequence, and so pick the
    // same rhythms.
    engine::Random random(plan.seed * 7919u + static_cast<unsigned>(section.melody));
    const auto rhythmCount = static_cast<int>(plan.leadRhythms.size());
    const std::string& motifRhythm = plan.leadRhythms[random.range(0, rhythmCount)];
    const std::string& answerRhythm = plan.leadRhythms[random.range(0, rhythmCount)];
    const int shift = section.leadOctaveShift;
    // Only full groups of eight bars get a lead: in a 12-bar section the last four have none. This
    // also keeps the chord lookups below within the section.
    for (int group = 0; group + 8 <= section.bars; group += 8) {
        const int first = (firstBar + group) * kBar;
        auto chordsFrom = [&](int bar) { return TwoChords{chords[group + bar], chords[group + bar + 1]}; };
        int degree = 4;  // the fifth: a bright, open first note
        const Motif motif = writeMotif(motifRhythm, chordsFrom(0), random, degree);
        placeMotif(out, plan, motif, first, shift);
        // `degree` is passed on by reference, so the answer continues from where the motif ended.
        placeMotif(out, plan, writeMotif(answerRhythm, chordsFrom(2), random, degree), first + 2 * kBar, shift);
        placeMotif(out, plan, refit(motif, chordsFrom(4)), first + 4 * kBar, shift);
        const TwoChords closingChords = chordsFrom(6);
        Motif closing = refit(motif, closingChords);
        // Keeps the motif's first bar and replaces its second with one note of 12 steps, which
        // leaves a beat of rest before the next phrase.
        std::erase_if(closing, [](const MotifNote& n) { return n.offset >= kBar; });
        const int last = closing.empty() ? 0 : closing.back().degree;
        closing.push_back({kBar, 12, nearestChordTone(last, closingChords[1])});
        placeMotif(out, plan, closing, first + 6 * kBar, shift);
    }
}

Instrument pitched(const Voice& voice, double articulation) {
    // Shortens the gate so that neighbouring notes stay apart: at 0.85 a note written as 0.5 s is
    // held for 0.425 s. The voice is captured by copy because the song may outlive its plan.
    return [voice, articulation](const Note& n, double gate) {
        return playNote(voice, n.pitch, gate * articulation, n.velocity);
    };
}

}  // namespace

Song compose(const SongPlan& plan) {
    Song song;
    song.bpm = plan.bpm;
    std::vector<Note> bass, arp, lead, pad, kicks, snares, hats, openHats;
    int bar = 0;
    for (const Section& section : plan.sections) {
        std::vector<int> chords(section.bars);
        for (int i = 0; i < section.bars; ++i) chords[i] = section.chords[i % section.chords.size()];
        for (int i = 0; i < section.bars; ++i) {
            const int step = (bar + i) * kBar;
            const int chord = chords[i];
            const int bassRoot = chordRoot(plan, chord, plan.bassOctavesDown);
            playBar(bass, plan.bassPattern, step, [&](char c) {
                return bassRoot + (c == 'O' ? 12 : c == '5' ? 7 : 0);
            });
            playBar(arp, plan.arpPattern, step, [&](char c) {
                const int k = c == '3' ? 2 : c == '5' ? 4 : c == '8' ? 7 : 0;
                return chordRoot(plan, chord, 1) + semitones(plan, chord + k) - semitones(plan, chord);
            });
            if (plan.pad)
                for (int k : {0, 2, 4})
                    pad.push_back({step, kBar,
                                   static_cast<double>(chordRoot(plan, chord, 1) + semitones(plan, chord + k) -
                                                       semitones(plan, chord)),
                                   1.0f});
            const bool lastBar = &section == &plan.sections.back() && i == section.bars - 1;
            auto lane = [&](const std::string& own, const std::string& fill) {
                return lastBar && !fill.empty() ? fill : own;
            };
            auto append = [](std::vector<Note>& to, const std::vector<Note>& more) {
                to.insert(to.end(), more.begin(), more.end());
            };
            append(kicks, parseHits(lane(section.drums.kick, plan.lastBarFill.kick), step));
            append(snares, parseHits(lane(section.drums.snare, plan.lastBarFill.snare), step));
            append(hats, parseHits(lane(section.drums.hat, plan.lastBarFill.hat), step));
            append(openHats, parseHits(lane(section.drums.openHat, plan.lastBarFill.openHat), step));
        }
        if (section.lead && !plan.leadRhythms.empty()) writeLead(lead, plan, section, chords, bar);
        bar += section.bars;
    }
    song.bars = bar;
    // Placed as a band's mix: the bass, kick and snare in the middle, where the low end belongs and
    // a phone's mono speaker loses nothing of them; the bells to one side with their echo answering
    // from the other; the lead near the middle with a softer echo wide; the pad's chords fanned out;
    // the hats off to the right as a drummer's kit sits.
    song.tracks.push_back({.instrument = pitched(plan.bass, 0.85), .notes = bass, .gain = plan.bassGain});
    song.tracks.push_back({.instrument = pitched(plan.arp, 0.7),
                           .notes = arp,
                           .gain = plan.arpGain,
                           .pan = -0.45f,
                           .echo = {.steps = 3, .gain = 0.5f, .pan = 0.55f}});
    song.tracks.push_back({.instrument = pitched(plan.lead, 0.92),
                           .notes = lead,
                           .gain = plan.leadGain,
                           .pan = 0.1f,
                           .echo = {.steps = 3, .gain = 0.22f, .pan = -0.6f}});
    if (plan.pad)
        song.tracks.push_back(
            {.instrument = pitched(plan.padVoice, 0.95), .notes = pad, .gain = plan.padGain, .spread = 0.7f});
    song.tracks.push_back(
        {.instrument = [](const Note& n, double) { return kick(n.velocity); }, .notes = kicks, .gain = plan.kickGain});
    song.tracks.push_back({.instrument = [](const Note& n, double) { return snare(n.velocity, 5000u + n.step); },
                           .notes = snares,
                           .gain = plan.snareGain});
    song.tracks.push_back({.instrument = [](const Note& n, double) { return hat(n.velocity, false, 6000u + n.step); },
                           .notes = hats,
                           .gain = plan.hatGain,
                           .pan = 0.35f});
    song.tracks.push_back({.instrument = [](const Note& n, double) { return hat(n.velocity, true, 7000u + n.step); },
                           .notes = openHats,
                           .gain = plan.hatGain,
                           .pan = 0.35f});
    return song;
}

}  // namespace synth
