/*
 * Writes a daily attempt as a text header followed by its input script, and reads such a text
 * back. Reading goes line by line through the header, hands the notes to the small parsers, and
 * takes everything from the first unfamiliar line as the script. The seed and the frame count each
 * stand in the header twice, and a text in which the two disagree is refused. A separate
 * comparison ranks two attempts by their ends.
 */
#include "daily/DailyRecording.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "daily/DailyDate.h"

namespace Daily {
namespace {

// The whole text has to be one number: 12a, a leading plus or space, and a value too large for T
// all fail. After a failure out may still have been written, as 12 for 12a, so callers discard it.
template <class T>
bool number(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The words are views into the line and hold no copy, so the text behind it must outlive them.
// Runs of blanks give no empty words.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && space(line[i])) ++i;
        const std::size_t from = i;
        while (i < line.size() && !space(line[i])) ++i;
        if (i > from) out.push_back(line.substr(from, i - from));
    }
    return out;
}

}  // namespace

std::optional<DailyNote> parseDailyNote(std::string_view text) {
    const std::vector<std::string_view> w = words(text);
    const std::optional<Date> date = w.size() == 2 ? Date::parse(w[0]) : std::nullopt;
    DailyNote n;
    // A date is held only when there were exactly two words, so w[1] exists whenever it is read
    // here.
    if (!date || !number(w[1], n.seed)) return std::nullopt;
    n.date = date->text();
    return n;
}

std::optional<AttemptEnd> parseEndNote(std::string_view text) {
    const std::vector<std::string_view> w = words(text);
    AttemptEnd e;
    // The count is tested first so that the indexing after it stays in range. An attempt lasts at
    // least one frame, but may end with no distance and no coins.
    if (w.size() != 3 || !number(w[0], e.frames) || !number(w[1], e.distance) || !number(w[2], e.coins) ||
        e.frames < 1 || e.distance < 0 || e.coins < 0)
        return std::nullopt;
    return e;
}

std::optional<Rider> parseRiderNote(std::string_view text) {
    const std::vector<std::string_view> w = words(text);
    Rider r;
    if (w.size() != 3 || !number(w[0], r.skater) || !number(w[1], r.multiplierLevel) || !number(w[2], r.magnetLevel) ||
        r.skater < 0 || r.multiplierLevel < 0 || r.magnetLevel < 0)
        return std::nullopt;
    return r;
}

std::string DailyRecording::toText() const {
    std::ostringstream out;
    out << "# Tarmiro daily street " << date << ": replay with tarmiro --input FILE\n";
    // The notes repeat the seed and frames of the plain header lines below; fromText compares both
    // pairs, so they must be written from the same values.
    out << "note daily " << date << " " << seed << "\n";
    out << "note end " << end.frames << " " << end.distance << " " << end.coins << "\n";
    if (rider)
        out << "note rider " << rider->skater << " " << rider->multiplierLevel << " " << rider->magnetLevel << "\n";
    out << "scene " << kDailyScene << "\n";
    out << "seed " << seed << "\n";
    out << "frames " << end.frames << "\n";
    out << script;
    // A script without a final newline gets one, and is read back with it.
    if (!script.empty() && script.back() != '\n') out << "\n";
    return out.str();
}

std::optional<DailyRecording> DailyRecording::fromText(std::string_view text, std::string& error) {
    if (text.size() > kMostBytes) {
        error = "bigger than " + std::to_string(kMostBytes) + " bytes";
        return std::nullopt;
    }
    DailyRecording r;
    bool daily = false, ended = false, scene = false;
    std::optional<std::uint64_t> headerSeed;
    std::optional<long> headerFrames;
    std::size_t at = 0;
    int lineNumber = 0;
    // The header's own lines come first; the script is the rest, from its first other line.
    while (at < text.size()) {
        const std::size_t newline = text.find('\n', at);
        // The line keeps its newline, so at always moves on to the start of the next line or to
        // the end of the text.
        const std::size_t next = newline == std::string_view::npos ? text.size() : newline + 1;
        const std::string_view line = text.substr(at, next - at);
        ++lineNumber;
        const std::vector<std::string_view> w = words(line.substr(0, line.find('#')));
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        };
        // The comment holding "recorded input" is the script's own first line. It is not counted
        // as a comment here, so it reaches the final else, ends the header and stays in the
        // script.
        const bool comment = w.empty() && !line.empty() && line.find('#') != std::string_view::npos &&
                             line.find("recorded input") == std::string_view::npos;
        if (w.empty() && (comment || line.find_first_not_of(" \t\r\n") == std::string_view::npos)) {
            at = next;
            continue;
        }
        const bool note = w.size() >= 2 && w[0] == "note";
        // What follows the note's name, with any trailing comment cut off: "note end 3012 1843 57"
        // leaves " 3012 1843 57".
        const std::string_view noteText =
            note ? line.substr(0, line.find('#')).substr(line.find(w[1]) + w[1].size()) : std::string_view();
        if (note && w[1] == "daily") {
            const std::optional<DailyNote> n = parseDailyNote(noteText);
            if (!n) return fail("expected: note daily YYYY-MM-DD SEED");
            r.date = n->date;
            r.seed = n->seed;
            daily = true;
        } else if (note && w[1] == "end") {
            const std::optional<AttemptEnd> e = parseEndNote(noteText);
            if (!e) return fail("expected: note end FRAMES DISTANCE COINS");
            r.end = *e;
            ended = true;
        } else if (note && w[1] == "rider") {
            // A missing rider note is accepted and leaves the rider empty, but one that is present
            // and malformed refuses the file.
            r.rider = parseRiderNote(noteText);
            if (!r.rider) return fail("expected: note rider SKATER MULTIPLIER MAGNET");
        } else if (!w.empty() && w[0] == "scene") {
            if (w.size() != 2 || w[1] != kDailyScene)
                return fail("a daily attempt is ridden in " + std::string(kDailyScene));
            scene = true;
        } else if (!w.empty() && w[0] == "seed") {
            std::uint64_t s = 0;
            if (w.size() != 2 || !number(w[1], s)) return fail("expected: seed N");
            headerSeed = s;
        } else if (!w.empty() && w[0] == "frames") {
            long f = 0;
            if (w.size() != 2 || !number(w[1], f)) return fail("expected: frames N");
            headerFrames = f;
        } else {
            // Any other line, including a note of another name, begins the script; at still points
            // to its start.
            break;
        }
        at = next;
    }
    if (!daily || !ended || !scene) {
        error = "not a daily attempt: its header lacks the daily note, the stated end or the scene";
        return std::nullopt;
    }
    // An absent seed or frames line leaves its optional empty, which equals no value, so it is
    // refused here as well.
    if (headerSeed != r.seed || headerFrames != r.end.frames) {
        error = "the header's seed and frames differ from the daily note's seed and the stated end";
        return std::nullopt;
    }
    r.script = std::string(text.substr(at));
    return r;
}

bool DailyRecording::betterThan(const DailyRecording& other) const {
    // 57 coins at 1843 m beat 56 coins at 2000 m. Attempts with equal ends are not better than
    // each other, and the date and seed are not compared.
    if (end.coins != other.end.coins) return end.coins > other.end.coins;
    if (end.distance != other.end.distance) return end.distance > other.end.distance;
    return end.frames < other.end.frames;
}

}  // namespace Daily
