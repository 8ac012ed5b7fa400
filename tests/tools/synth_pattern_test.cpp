/*
 * Pins down how the text notation for melodies and drum lanes becomes timed notes. Every token or
 * character takes one step, counted from the start step passed in, so an expected step is that
 * start plus the position in the text. Input that cannot be read is expected to leave a gap and a
 * warning.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "synth/pattern.h"

namespace {

TEST(SynthPattern, NoteNamesGiveMidiNumbers) {
    // An octave is 12 numbers, so C4 is 60 and C0 is 12; the rows with -1 must be refused.
    const std::pair<const char*, int> cases[] = {{"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb5", 82},
                                                 {"B5", 83}, {"E6", 88}, {"C0", 12},  {"H4", -1},
                                                 {"C", -1},  {"C#", -1}, {"C44", -1}, {"", -1}};
    for (const auto& [name, midi] : cases) EXPECT_EQ(synth::noteNumber(name), midi) << name;
}

TEST(SynthPattern, MelodyHoldsAndRests) {
    const std::vector<synth::Note> notes = synth::parseMelody("C4 - - . E4 . - G4 -", 16, 0.5f);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].step, 16);
    EXPECT_EQ(notes[0].length, 3);
    EXPECT_EQ(notes[0].pitch, 60);
    EXPECT_EQ(notes[1].step, 20);
    EXPECT_EQ(notes[1].length, 1);  // a hold after a rest holds nothing
    EXPECT_EQ(notes[2].step, 23);
    EXPECT_EQ(notes[2].length, 2);
    EXPECT_FLOAT_EQ(notes[2].velocity, 0.5f);
}

TEST(SynthPattern, UnknownTokensRestWithAWarning) {
    engine::LogCapture log;
    const std::vector<synth::Note> notes = synth::parseMelody("C4 Q9 - E4", 0);
    ASSERT_EQ(notes.size(), 2u);
    // The unknown token acts as a rest, so the hold after it does not lengthen C4.
    EXPECT_EQ(notes[0].length, 1);
    EXPECT_EQ(notes[1].step, 3);
    EXPECT_TRUE(log.contains("'Q9' is not a note"));
}

TEST(SynthPattern, DrumLanesGiveFullAndSoftHits) {
    engine::LogCapture log;
    const std::vector<synth::Note> hits = synth::parseHits("x..o?", 32);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].step, 32);
    EXPECT_FLOAT_EQ(hits[0].velocity, 1.0f);
    EXPECT_EQ(hits[1].step, 35);
    EXPECT_LT(hits[1].velocity, 1.0f);
    EXPECT_TRUE(log.contains("'?'"));
}

}  // namespace
