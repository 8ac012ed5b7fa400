/*
 * Checks the text form of a daily attempt. One sample recording is written with toText and read
 * back with fromText, and the same text must also parse as an engine input script. The refusal
 * cases begin from that written text and alter one spot in it, so a change to the format or to the
 * sample's values has to be carried into the table's search strings. The comparison of attempts
 * works on their ends in memory and needs no text.
 */
#include <gtest/gtest.h>

#include <string>

#include "backend/headless/input_script.h"
#include "daily/DailyRecording.h"

using Daily::DailyRecording;

namespace {

DailyRecording sample() {
    DailyRecording r;
    r.date = "2027-01-05";
    // The largest unsigned 64-bit value, 2^64 - 1: a reader going through a signed or floating
    // type could not bring it back exactly.
    r.seed = 18446744073709551615ull;
    // Frames, distance and coins, in that order.
    r.end = {3012, 1843, 57};
    // Skater, multiplier level and magnet level, in that order.
    r.rider = Daily::Rider{3, 2, 1};
    r.script =
        "# recorded input: FRAME COMMAND ARGS\nscreen 1080 1920\nplatform LinuxPlayer\n3 accel 0.5 0 -1\n"
        "40 touch 0 began 540 700\n41 touch 0 ended 540 800\n";
    return r;
}

}  // namespace

TEST(DailyRecording, ReadsBackAsWrittenAndIsAnInputScriptTheGameReplays) {
    const DailyRecording r = sample();
    const std::string text = r.toText();
    std::string error;
    const std::optional<DailyRecording> back = DailyRecording::fromText(text, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->date, r.date);
    EXPECT_EQ(back->seed, r.seed);
    EXPECT_EQ(back->end, r.end);
    EXPECT_EQ(back->rider, r.rider);
    EXPECT_EQ(back->script, r.script) << "the input exactly as recorded";

    const std::optional<engine::InputScript> script = engine::InputScript::parse(text, error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->scene(), "SceneIngame");
    EXPECT_EQ(script->seed(), r.seed);
    EXPECT_EQ(script->frames(), 3012);
    EXPECT_EQ(script->platformName(), "LinuxPlayer");
    using Notes = std::vector<std::pair<std::string, std::string>>;
    // The notes are compared as an ordered list of key and remaining text, so a different order of
    // writing fails here too.
    EXPECT_EQ(script->notes(),
              (Notes{{"daily", "2027-01-05 18446744073709551615"}, {"end", "3012 1843 57"}, {"rider", "3 2 1"}}));
}

// A file written before recordings said what they rode with: its replay rides with the save.
TEST(DailyRecording, AFileWithoutTheRiderNoteReadsWithNoRider) {
    DailyRecording r = sample();
    r.rider.reset();
    const std::string text = r.toText();
    // An unset rider leaves out the whole note line instead of writing an empty one.
    EXPECT_EQ(text.find("note rider"), std::string::npos);
    std::string error;
    const std::optional<DailyRecording> back = DailyRecording::fromText(text, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->rider, std::nullopt);
}

namespace {

struct BadCase {
    const char* what;
    std::string from, to;  // the text with `from` replaced by `to`
};

}  // namespace

class DailyRecordingRefuses : public testing::TestWithParam<BadCase> {};

TEST_P(DailyRecordingRefuses, AFileThatIsNoDailyAttempt) {
    const BadCase c = GetParam();
    std::string text = sample().toText();
    const auto at = text.find(c.from);
    // A search string that toText no longer writes stops the case here by name; replace would
    // throw std::out_of_range on npos.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    std::string error;
    EXPECT_FALSE(DailyRecording::fromText(text, error)) << c.what;
    EXPECT_FALSE(error.empty());
}

// The seed case goes one past the largest value, to 18446744073709551616, the first that needs a
// 65th bit. Two cases make the file contradict itself: the header says seed 4 or 3000 frames while
// the notes still state the sample's seed and 3012.
INSTANTIATE_TEST_SUITE_P(
    Table, DailyRecordingRefuses,
    testing::Values(BadCase{"no such day", "note daily 2027-01-05", "note daily 2027-02-30"},
                    BadCase{"a seed beyond 64 bits", "2027-01-05 18446744073709551615\n",
                            "2027-01-05 18446744073709551616\n"},
                    BadCase{"no daily note", "note daily", "note other"},
                    BadCase{"no stated end", "note end 3012 1843 57\n", ""},
                    BadCase{"a negative distance", "note end 3012 1843", "note end 3012 -1843"},
                    BadCase{"another scene", "scene SceneIngame", "scene SceneMainMenu"},
                    BadCase{"a header seed of another street", "seed 18446744073709551615", "seed 4"},
                    BadCase{"frames that differ from the end", "frames 3012", "frames 3000"},
                    BadCase{"a rider without its magnet level", "note rider 3 2 1", "note rider 3 2"},
                    BadCase{"a negative upgrade level", "note rider 3 2 1", "note rider 3 -2 1"},
                    BadCase{"a skater that is no number", "note rider 3 2 1", "note rider three 2 1"}));

TEST(DailyRecording, AFileBeyondTheLimitIsRefusedUnread) {
    std::string text = sample().toText();
    // The padding alone is as long as the limit, so the whole text exceeds it whatever the
    // sample's length.
    text.append(DailyRecording::kMostBytes, '#');
    std::string error;
    EXPECT_FALSE(DailyRecording::fromText(text, error));
    EXPECT_NE(error.find("bigger"), std::string::npos) << error;
}

TEST(DailyRecording, MoreCoinsIsBetterThenFurtherThenSooner) {
    DailyRecording a = sample(), b = sample();
    b.end.coins = 58;
    EXPECT_TRUE(b.betterThan(a));
    b.end = {3012, 1844, 57};
    EXPECT_TRUE(b.betterThan(a));
    b.end = {3000, 1843, 57};
    EXPECT_TRUE(b.betterThan(a));
    // The comparison is strict: an equal end is not better.
    EXPECT_FALSE(a.betterThan(a));
}
