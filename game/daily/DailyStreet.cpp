/*
 * Holds the day, its street's seed and its best attempt for one world, and hands work to the run
 * scene through asks that are stored first and taken once. certified() is polled until the search
 * gives a verdict; startAttempt() then stores the seed and loads the scene, where the run collects
 * it with takeAskedAttempt(). watch() takes the same path with a recording's seed and input, while
 * replay() only stores the ask and leaves the loading to its caller. Finished runs come back
 * through attemptEnded(), which compares them with the best, read from disk on first need.
 */
#include "daily/DailyStreet.h"

#include "core/Game.h"
#include "daily/Certifier.h"
#include "engine/files.h"
#include "engine/input_playback.h"
#include "engine/log.h"
#include "engine/session.h"
#include "engine/world.h"

namespace Daily {

// The clock's day is the starting value. A session date replaces it only when it parses, so a
// world without a session, or with an unreadable date, keeps the UTC day.
DailyStreet::DailyStreet(engine::World& world) : _world(world), _today(Date::todayUtc()) {
    if (const engine::Session* session = world.session())
        if (const std::optional<Date> given = Date::parse(session->settings().date)) _today = *given;
}

// Defined here because the header only declares Certifier and InputPlayback, and a unique_ptr
// needs the complete type to delete what it holds.
DailyStreet::~DailyStreet() = default;

DailyStreet& DailyStreet::of(engine::World& world) {
    return world.perWorld<DailyStreet>([&world] { return new DailyStreet(world); });
}

// Callable only while a world is current, since the pointer is dereferenced.
DailyStreet& DailyStreet::Instance() {
    return of(*engine::World::current());
}

// All that depends on the day goes together. Clearing _bestRead makes the next best() read the
// file again, now checked against the new date. A pending ask, the last attempt and the replay
// state are left alone.
void DailyStreet::setToday(const Date& date) {
    _today = date;
    _certifier.reset();
    _certifiedSeed.reset();
    _verdict.clear();
    _bestRead = false;
    _best.reset();
}

std::uint64_t DailyStreet::seed() const {
    return _certifiedSeed.value_or(seedOf(_today));
}

// False means either still searching or refused; verdict() tells them apart, being empty until
// there is a result.
bool DailyStreet::certified() {
    if (_certifiedSeed) return true;
    // The text doubles as the flag for "decided", so a refusal needs a non-empty line: with an
    // empty one the next call would start the search again.
    if (!_verdict.empty()) return false;  // decided: no seed of the day got through
    if (!_certifier) _certifier = startCertification(_world, _today, kCertifiedDistance);
    const std::optional<CertifiedStreet> street = _certifier->poll();
    if (!street) return false;
    // The result is delivered, and the two checks at the top answer from here on, so the certifier
    // is no longer needed.
    _certifier.reset();
    _verdict = street->line;
    if (street->passable) {
        _certifiedSeed = street->seed;
        engine::log::info(_verdict);
    } else {
        engine::log::warning(_verdict);
    }
    return street->passable;
}

// With the seed set, certified() returns at its first check and would never poll a running search
// again, so that search is dropped.
void DailyStreet::assumeCertified(std::uint64_t seed, std::string verdict) {
    _certifier.reset();
    _certifiedSeed = seed;
    _verdict = std::move(verdict);
}

bool DailyStreet::startAttempt() {
    if (!certified()) return false;
    // Read after certified() has returned true, so this is the certified seed and not the day's
    // first one.
    _askedAttempt = seed();
    // A watch asked for earlier but not yet begun would otherwise hand its input to this attempt.
    _askedWatch.reset();
    _world.loadScene(std::string(kDailyScene));
    return true;
}

bool DailyStreet::isAttempt() const {
    const Game* game = Game::Instance();
    return game && game->isDailyAttempt();
}

// Taking empties the ask, so a later load of the scene does not begin the same attempt again.
std::optional<std::uint64_t> DailyStreet::takeAskedAttempt() {
    return std::exchange(_askedAttempt, std::nullopt);
}

bool DailyStreet::watch(const DailyRecording& attempt, std::string& error) {
    // Parsed before anything is stored: on failure an earlier ask and the last watch's end stay as
    // they were.
    std::unique_ptr<engine::InputPlayback> input = engine::InputPlayback::parse(attempt.script, error);
    if (!input) return false;
    _askedWatch = std::move(input);
    // The seed is the recording's own, so a watch needs no certification.
    _askedAttempt = attempt.seed;
    // Cleared so that an end found later belongs to this watch and not to the one before.
    _lastWatchEnd.reset();
    _world.loadScene(std::string(kDailyScene));
    return true;
}

std::unique_ptr<engine::InputPlayback> DailyStreet::takeAskedWatch() {
    return std::move(_askedWatch);
}

void DailyStreet::replay(const Date& date, std::uint64_t seed, std::optional<AttemptEnd> stated,
                         std::optional<Rider> rider) {
    // Must come first: it clears the seed and the verdict that assumeCertified() sets next.
    setToday(date);
    // The recording names the street it rode.
    assumeCertified(seed,
                    "Daily street " + date.text() + ": seed " + std::to_string(seed) + " as the recording rode it");
    _askedAttempt = seed;
    // Stays set for the life of this object, which keeps later attempts in this world from
    // becoming the day's best.
    _replaying = true;
    _statedEnd = stated;
    _replayRider = rider;
}

// Notes with other keys are passed over, and a repeated key keeps its last value. Nothing is
// changed until all notes have been read, so a malformed one leaves the state untouched.
std::optional<std::string> DailyStreet::replayNotes(const std::vector<std::pair<std::string, std::string>>& notes) {
    std::optional<DailyNote> daily;
    std::optional<AttemptEnd> stated;
    std::optional<Rider> rider;
    for (const auto& [key, text] : notes) {
        if (key == "rider" && !(rider = parseRiderNote(text)))
            return "the note 'rider " + text + "' is not SKATER MULTIPLIER MAGNET";
        if (key == "daily" && !(daily = parseDailyNote(text)))
            return "the note 'daily " + text + "' is not YYYY-MM-DD SEED";
        if (key == "end" && !(stated = parseEndNote(text)))
            return "the note 'end " + text + "' is not FRAMES DISTANCE COINS";
    }
    // An end needs a street to belong to, so it is a fault alone; a rider note alone is ignored.
    if (!daily) return stated ? std::optional<std::string>("a stated end without the daily note") : std::nullopt;
    // Relies on parseDailyNote() letting through only dates that Date::parse() can read.
    replay(*Date::parse(daily->date), daily->seed, stated, rider);
    return std::nullopt;
}

std::optional<std::string> DailyStreet::unmetEnd() const {
    if (!_replaying || !_statedEnd) return std::nullopt;
    const AttemptEnd& s = *_statedEnd;
    auto said = [](const AttemptEnd& e) {
        return std::to_string(e.distance) + " m and " + std::to_string(e.coins) + " coins at frame " +
               std::to_string(e.frames);
    };
    if (!_lastAttempt) return "the recording states a crash at " + said(s) + ", and its replay did not crash";
    if (_lastAttempt->end != s)
        return "the recording states a crash at " + said(s) + ", and its replay crashed at " + said(_lastAttempt->end);
    return std::nullopt;
}

void DailyStreet::attemptEnded(const DailyRecording& attempt) {
    // Stored before the early return, because unmetEnd() compares a replay's end with it.
    _lastAttempt = attempt;
    if (_replaying || attempt.date != _today.text()) return;  // a replay is no new attempt
    // Goes through best() so that a best saved by an earlier session is loaded before it could be
    // overwritten.
    const std::optional<DailyRecording> before = best();
    if (before && !attempt.betterThan(*before)) return;
    // Set before writing, so the best holds in memory even when the write fails.
    _best = attempt;
    writeBest(attempt);
}

std::optional<DailyRecording> DailyStreet::best() {
    // A flag of its own, since "no best" is also an answer: testing _best alone would read the
    // file on every ask until there is one.
    if (!_bestRead) {
        _best = readBest();
        _bestRead = true;
    }
    return _best;
}

void DailyStreet::writeBest(const DailyRecording& best) {
    const std::string path = engine::Files::combine(_world.files().persistentDataPath(), kBestFile);
    if (!engine::Files::writeAllText(path, best.toText()))
        engine::log::warning("DailyStreet: the day's best could not be written to " + path +
                             "; it is kept until the game closes");
}

std::optional<DailyRecording> DailyStreet::readBest() const {
    const std::string path = engine::Files::combine(_world.files().persistentDataPath(), kBestFile);
    // The size is capped, so an oversized file is reported as a fault instead of being loaded.
    const engine::Files::Reading file = engine::Files::readAtMost(path, DailyRecording::kMostBytes);
    // No file is the ordinary case before a first best, so it gets no warning.
    if (file.status == engine::Files::ReadStatus::Absent) return std::nullopt;
    std::string fault;
    std::optional<DailyRecording> read;
    if (file.status == engine::Files::ReadStatus::Read)
        read = DailyRecording::fromText(file.text, fault);
    else
        fault = file.status == engine::Files::ReadStatus::TooBig ? "too big" : "unreadable";
    if (!read) {
        const std::optional<std::string> aside = engine::Files::keepAside(path);
        engine::log::warning("DailyStreet: the day's best in " + path + " cannot be read (" + fault + "); " +
                             (aside ? "kept aside as " + *aside : std::string("left where it is")) +
                             ", the day starts without a best");
        return std::nullopt;
    }
    if (read->date != _today.text()) return std::nullopt;  // another day's: the next best replaces it
    return read;
}

}  // namespace Daily
