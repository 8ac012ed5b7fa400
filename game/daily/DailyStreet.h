#pragma once
// The daily street: one street a day, the same for every player and attempt that day (its seed
// comes from the UTC date), certified passable by the solver before it is offered, and the day's
// best attempt, kept as its recording in the data folder.
//
// One per world (a side world's runs never touch the game's). The game's front asks it: whether
// today's street is certified yet (which starts the certification, off the frame's thread), to
// start an attempt, whether the current run is one, and for the day's best.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "daily/DailyDate.h"
#include "daily/DailyRecording.h"

namespace engine {
class InputPlayback;
class World;
}  // namespace engine

namespace Daily {

class Certifier;

class DailyStreet {
public:
    // The day's best beside the other settings in the data folder: a recording file.
    static constexpr const char* kBestFile = "daily-best.txt";
    // The distance the solver certifies passable before the street is offered.
    static constexpr float kCertifiedDistance = 5000.0f;

    explicit DailyStreet(engine::World& world);
    ~DailyStreet();
    DailyStreet(const DailyStreet&) = delete;
    DailyStreet& operator=(const DailyStreet&) = delete;

    // The current world's.
    static DailyStreet& Instance();
    static DailyStreet& of(engine::World& world);

    // Today: the session's --date when it gave one, else the UTC date of the system's clock, taken
    // once (a day that turns at midnight during play keeps the street it started with).
    const Date& today() const { return _today; }
    std::string date() const { return _today.text(); }
    // A test's or the command line's day instead; forgets what was known of the day before.
    void setToday(const Date& date);

    // The day's first seed (seedOf(today)) until the certification has found the street, then the
    // seed of the street it certified.
    std::uint64_t seed() const;
    // Whether the day's street is certified passable up to kCertifiedDistance. The first ask starts
    // the certification (on a thread of its own, or between frames where there are no threads);
    // every later one looks whether it is done.
    bool certified();
    // A street known passable without a search (a test's, a replay's): the day's street from now on.
    void assumeCertified(std::uint64_t seed, std::string verdict);
    // The verdict's log line once there is one, else empty.
    const std::string& verdict() const { return _verdict; }

    // Loads the run scene for an attempt at the day's street, at the end of this frame. False (and
    // nothing happens) while the street is not certified.
    bool startAttempt();
    // The current run is a daily attempt.
    bool isAttempt() const;
    // The day's best attempt, read from the data folder on the first ask.
    std::optional<DailyRecording> best();

    // A recording replayed with --input says it is an attempt of `date` at `seed`, ending at
    // `stated`, ridden with `rider` (nothing: with the save's): the run scene the app loads then
    // rides it.
    void replay(const Date& date, std::uint64_t seed, std::optional<AttemptEnd> stated,
                std::optional<Rider> rider = std::nullopt);
    // What a replayed attempt rides with instead of the save's skater and upgrades, when it says.
    const std::optional<Rider>& replayRider() const { return _replayRider; }
    // The same from the notes of the input file's header ("daily", "end", "rider"); the fault when they are
    // malformed, else nothing (also when they say nothing of a daily attempt).
    std::optional<std::string> replayNotes(const std::vector<std::pair<std::string, std::string>>& notes);
    // Why the replayed attempt did not end as its recording stated, or nothing.
    std::optional<std::string> unmetEnd() const;

    // The run's side. An attempt asked for and not yet begun: the seed its street is made from.
    std::optional<std::uint64_t> takeAskedAttempt();
    // An attempt reached its end: it becomes the day's best when it beats it (written at once).
    void attemptEnded(const DailyRecording& attempt);
    // The last attempt that ended in this world.
    const std::optional<DailyRecording>& lastAttempt() const { return _lastAttempt; }

    // Loads the run scene to watch `attempt` again at the end of this frame: its street and its
    // input, in this world. False, with the reason in `error`, when its input cannot be read.
    bool watch(const DailyRecording& attempt, std::string& error);
    // The run's side: the input of a watch asked for and not yet begun (its seed comes with
    // takeAskedAttempt()), and the end the watch came to.
    std::unique_ptr<engine::InputPlayback> takeAskedWatch();
    void watchEnded(const AttemptEnd& end) { _lastWatchEnd = end; }
    const std::optional<AttemptEnd>& lastWatchEnd() const { return _lastWatchEnd; }

private:
    void writeBest(const DailyRecording& best);
    std::optional<DailyRecording> readBest() const;

    engine::World& _world;
    Date _today;
    std::unique_ptr<Certifier> _certifier;
    std::optional<std::uint64_t> _certifiedSeed;
    std::string _verdict;
    std::optional<std::uint64_t> _askedAttempt;
    bool _bestRead = false;
    std::optional<DailyRecording> _best;
    std::optional<DailyRecording> _lastAttempt;
    bool _replaying = false;
    std::optional<AttemptEnd> _statedEnd;
    std::optional<Rider> _replayRider;
    std::unique_ptr<engine::InputPlayback> _askedWatch;
    std::optional<AttemptEnd> _lastWatchEnd;
};

}  // namespace Daily
