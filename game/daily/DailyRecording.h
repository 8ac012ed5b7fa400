#pragma once
// One attempt at a day's street as a file: the date, the seed, the input as the game recorded it and
// the end it came to. The file is an input script that `tarmiro --input FILE` replays as it is, on
// any platform: its header starts the run scene with the seed as a daily attempt, runs as many
// frames as the attempt took and states its end, which the replay must meet or is refused.
//
//   # Tarmiro daily street 2027-01-05: replay with tarmiro --input FILE
//   note daily 2027-01-05 9241713522516061451
//   note end 3012 1843 57          frames to the crash, distance in metres, coins
//   note rider 2 3 1               the skater ridden, its multiplier and magnet upgrade levels
//   scene SceneIngame
//   seed 9241713522516061451
//   frames 3012
//   # recorded input: FRAME COMMAND ARGS   (then the script as --record writes it: screen,
//   screen 1080 1920                        platform and the events)
//   ...
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Daily {

// The end of an attempt: the frame of its crash, counted from the attempt's first frame, and the
// distance and coins the run had then.
struct AttemptEnd {
    long frames = 0;
    int distance = 0;
    int coins = 0;
    bool operator==(const AttemptEnd&) const = default;
};

// What of the player's save an attempt rode with: the skater and the power-up upgrade levels. A
// replay rides with the same, whatever the save it runs beside.
struct Rider {
    int skater = 0;
    int multiplierLevel = 0;
    int magnetLevel = 0;
    bool operator==(const Rider&) const = default;
};

struct DailyRecording {
    std::string date;  // YYYY-MM-DD, UTC
    std::uint64_t seed = 0;
    // Nothing for a file written before recordings carried it: its replay rides with the save.
    std::optional<Rider> rider;
    // The input of the attempt exactly as --record writes it: its header lines and its events.
    std::string script;
    AttemptEnd end;

    // The file's text (above).
    std::string toText() const;
    // Nothing, with the reason in `error`, unless the text is such a file: the daily note with a real
    // date and a seed, the stated end, the run scene, the same seed and frames in the header, and an
    // input script of at most kMostBytes.
    static std::optional<DailyRecording> fromText(std::string_view text, std::string& error);

    // Far beyond an attempt of an hour (a few kilobytes a minute): a bigger file is no recording.
    static constexpr std::size_t kMostBytes = 4u << 20;

    // Which of two attempts is the better: more coins, then further, then the earlier to get there.
    bool betterThan(const DailyRecording& other) const;
};

// The texts of the header's notes "daily" ("YYYY-MM-DD SEED") and "end" ("FRAMES DISTANCE COINS"),
// as a replay's session reads them; nothing when malformed.
struct DailyNote {
    std::string date;
    std::uint64_t seed = 0;
};
std::optional<DailyNote> parseDailyNote(std::string_view text);
std::optional<AttemptEnd> parseEndNote(std::string_view text);
// The header's note "rider" ("SKATER MULTIPLIER MAGNET"); nothing when malformed or negative.
std::optional<Rider> parseRiderNote(std::string_view text);

// The scene a daily attempt is ridden in.
inline constexpr std::string_view kDailyScene = "SceneIngame";

}  // namespace Daily
