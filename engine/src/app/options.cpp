/*
 * Turns the command line into an Options value, or into an error text and no value. parseOptions()
 * walks the arguments once from left to right and stops at the first one it cannot take. The small
 * converters above it report failure through a bool, so that the walk can word the message for the
 * option at hand. Rules that tie two options together wait until the walk is over, so the order in
 * which options are given does not matter to them. usageLine() is a separate text and has to be
 * changed along with the branches.
 */
#include "app/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace engine {
namespace {

// The number must reach to the end of the text: "12" passes, "12x" stops at the x and fails. `out`
// may be overwritten even on failure, and stays untouched for empty text.
bool toLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise be taken for a new one.
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

bool toUnsigned(const std::string& s, std::uint64_t& out) {
    // strtoull accepts a minus sign and wraps the value round: "-1" would become
    // 18446744073709551615.
    if (s.empty() || s[0] == '-') return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoull(s.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

bool toDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // strtod reads "inf" and "nan" and turns "1e999" into infinity; isfinite refuses all three, so
    // no look at errno is needed.
    return *end == '\0' && std::isfinite(out);
}

// Two spellings of one file: through links, "./", "..", or a second hard link.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    // This recognises hard links but needs existing files. The file to record to may not exist
    // yet, so a failure here leads on to comparing paths.
    if (std::filesystem::equivalent(a, b, ec)) return true;
    // Resolves the part of the path that exists and tidies the rest, so "new/../a.txt" and "a.txt"
    // can match. If that fails too, the plain texts are compared.
    const auto canonicalA = std::filesystem::weakly_canonical(a, ec);
    if (ec) return a == b;
    const auto canonicalB = std::filesystem::weakly_canonical(b, ec);
    return ec ? a == b : canonicalA == canonicalB;
}

// "WxH": whole pixels, each side from 16 to 16384.
bool toSize(const std::string& s, Vec2& out) {
    const auto x = s.find('x');
    long w, h;
    // The split is at the first x, so "1080x1920x2" leaves "1920x2" as the height and fails, as
    // does the empty height of "1080x". The test for npos comes first because the substr calls
    // rely on a found x.
    if (x == std::string::npos || !toLong(s.substr(0, x), w) || !toLong(s.substr(x + 1), h)) return false;
    if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

// "TOP,BOTTOM,LEFT,RIGHT": pixels, each from 0 to 16384.
bool toInsets(const std::string& s, SafeInsets& out) {
    float v[4];
    std::size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        const auto comma = s.find(',', from);
        // A comma must follow the first three numbers and not the fourth: "1,2,3" fails at i = 2,
        // "1,2,3,4,5" at i = 3.
        if ((comma == std::string::npos) != (i == 3)) return false;
        double d;
        // For the last number `comma` is npos, and the huge length makes substr take the rest of
        // the text.
        if (!toDouble(s.substr(from, comma - from), d) || d < 0.0 || d > 16384.0) return false;
        v[i] = static_cast<float>(d);
        from = comma + 1;
    }
    // Written only once all four numbers have passed, so a failure leaves `out` as it was.
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// YYYY-MM-DD with a month of 1 to 12 and a day of 1 to 31; the game judges whether the month has it.
bool looksLikeDate(const std::string& text) {
    // The length is tested first, which makes the fixed positions below valid to read.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    const int month = (text[5] - '0') * 10 + (text[6] - '0');
    const int day = (text[8] - '0') * 10 + (text[9] - '0');
    // The year 0000 is refused, while a day such as 2023-02-31 passes.
    return text.compare(0, 4, "0000") != 0 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace

std::string usageLine(const std::string& binary) {
    return "usage: " + binary +
           " [--headless] [--frames N | --seconds S] [--seed S] [--data-dir DIR] [--assets DIR|PACK] [--scene NAME]"
           " [--input FILE | --autoplay [--bot-skill 0..1]] [--record FILE] [--invulnerable] [--stats FILE]"
           " [--consent-zone gdpr|ccpa|none] [--date YYYY-MM-DD] [--daily]"
           " [--hash-trace FILE [--hash-trace-every N]]"
           " [--dump FRAME=FILE]... [--dump-exact] [--screenshot FRAME=FILE.png]... [--screen WxH | --window WxH]"
           " [--safe-area TOP,BOTTOM,LEFT,RIGHT] [--lose-context FRAME] [--render-scale 0.25..1] [--count-fragments]";
}

// An option given twice keeps its last value, except --dump and --screenshot, which add a request
// each time.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            // Moving `i` on makes the loop skip the value. It is taken as it stands, even with a
            // leading dash, so "--frames -5" gets the message about the range.
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a later bad argument still yields an error instead of
            // help.
            o.help = true;
        } else if (arg == "--frames") {
            long n;
            if (!value(v)) return std::nullopt;
            // toLong() has to come first, since an empty value leaves `n` unset. In the return
            // below, the comma operator stores the message and then yields nullopt.
            if (!toLong(v, n) || n < 0 || n > kMaxFrames)
                return error = "--frames takes a whole number of frames from 0 to " + std::to_string(kMaxFrames),
                       std::nullopt;
            o.frames = n;
        } else if (arg == "--seconds") {
            double s;
            if (!value(v)) return std::nullopt;
            if (!toDouble(v, s) || s < 0 || s > kMaxSeconds)
                return error = "--seconds takes a number of seconds from 0 to " +
                               std::to_string(static_cast<long>(kMaxSeconds)),
                       std::nullopt;
            o.seconds = s;
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!toUnsigned(v, o.seed)) return error = "--seed takes a whole number", std::nullopt;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (arg == "--assets") {
            if (!value(o.assetsDir)) return std::nullopt;
        } else if (arg == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (arg == "--input") {
            if (!value(o.inputFile)) return std::nullopt;
        } else if (arg == "--stats") {
            if (!value(o.statsFile)) return std::nullopt;
        } else if (arg == "--record") {
            if (!value(o.recordFile)) return std::nullopt;
        } else if (arg == "--invulnerable") {
            o.invulnerable = true;
        } else if (arg == "--daily") {
            o.daily = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--bot-skill") {
            double skill;
            if (!value(v)) return std::nullopt;
            if (!toDouble(v, skill) || skill < 0.0 || skill > 1.0)
                return error = "--bot-skill takes a number from 0 to 1", std::nullopt;
            // Being optional, the field tells a skill of 0 from none given, which the check after
            // the loop needs.
            o.botSkill = skill;
        } else if (arg == "--lose-context") {
            long frame;
            if (!value(v)) return std::nullopt;
            if (!toLong(v, frame) || frame < 1)
                return error = "--lose-context takes a frame number from 1", std::nullopt;
            o.loseContextAfter = frame;
        } else if (arg == "--render-scale") {
            double scale;
            if (!value(v)) return std::nullopt;
            if (!toDouble(v, scale) || scale < 0.25 || scale > 1.0)
                return error = "--render-scale takes a number from 0.25 to 1", std::nullopt;
            o.renderScale = scale;
        } else if (arg == "--count-fragments") {
            o.countFragments = true;
        } else if (arg == "--consent-zone") {
            if (!value(o.consentZone)) return std::nullopt;
            if (o.consentZone != "gdpr" && o.consentZone != "ccpa" && o.consentZone != "none")
                return error = "--consent-zone takes gdpr, ccpa or none", std::nullopt;
        } else if (arg == "--date") {
            if (!value(o.date)) return std::nullopt;
            if (!looksLikeDate(o.date)) return error = "--date takes a day as YYYY-MM-DD", std::nullopt;
        } else if (arg == "--hash-trace") {
            if (!value(o.hashTraceFile)) return std::nullopt;
        } else if (arg == "--hash-trace-every") {
            if (!value(v)) return std::nullopt;
            if (!toLong(v, o.hashTraceEvery) || o.hashTraceEvery < 1 || o.hashTraceEvery > kMaxFrames)
                return error = "--hash-trace-every takes a whole number of frames from 1", std::nullopt;
        } else if (arg == "--dump-exact") {
            o.dumpExact = true;
        } else if (arg == "--dump") {
            if (!value(v)) return std::nullopt;
            const auto eq = v.find('=');
            long frame;
            // The first = splits the value, so a file name may contain more of them: "120=a=b.txt"
            // is frame 120 and file "a=b.txt". With "120=", eq + 1 is 4, the size of the text, and
            // the empty name is refused.
            if (eq == std::string::npos || !toLong(v.substr(0, eq), frame) || frame < 1 || eq + 1 == v.size())
                return error = "--dump takes FRAME=FILE, with FRAME from 1", std::nullopt;
            o.dumps.push_back({frame, v.substr(eq + 1)});
        } else if (arg == "--screenshot") {
            if (!value(v)) return std::nullopt;
            const auto eq = v.find('=');
            long frame;
            if (eq == std::string::npos || !toLong(v.substr(0, eq), frame) || frame < 1 || eq + 1 == v.size())
                return error = "--screenshot takes FRAME=FILE.png, with FRAME from 1", std::nullopt;
            o.screenshots.push_back({frame, v.substr(eq + 1)});
        } else if (arg == "--screen" || arg == "--window") {
            Vec2 size;
            if (!value(v)) return std::nullopt;
            // Both options share the branch; `arg` names the one used in the message and picks the
            // field below.
            if (!toSize(v, size)) return error = arg + " takes WIDTHxHEIGHT in pixels, each 16 to 16384", std::nullopt;
            (arg == "--screen" ? o.screen : o.window) = size;
        } else if (arg == "--safe-area") {
            if (!value(v)) return std::nullopt;
            if (!toInsets(v, o.safeArea))
                return error = "--safe-area takes TOP,BOTTOM,LEFT,RIGHT in pixels, each 0 to 16384", std::nullopt;
        } else {
            error = "unknown argument '" + arg + "'";
            return std::nullopt;
        }
    }
    // These test whether a value was given, not what it is: "--frames 0 --seconds 5" is refused
    // too.
    if (o.frames && o.seconds) return error = "give --frames or --seconds, not both", std::nullopt;
    // An interval of 1 equals the default, so giving it without a trace file passes.
    if (o.hashTraceEvery != 1 && o.hashTraceFile.empty())
        return error = "--hash-trace-every needs --hash-trace", std::nullopt;
    if (o.botSkill && !o.autoplay) return error = "--bot-skill needs --autoplay", std::nullopt;
    // InputRecorder::open() truncates its file, so recording onto the input would destroy the
    // script to be played.
    if (!o.recordFile.empty() && !o.inputFile.empty() && sameFile(o.recordFile, o.inputFile))
        return error = "--record must not overwrite the --input file", std::nullopt;
    // The last three checks keep each option to the kind of run it applies to.
    if (o.headless && o.loseContextAfter) return error = "--lose-context needs a window", std::nullopt;
    if (o.headless && o.window) return error = "--window needs a window; headless runs take --screen", std::nullopt;
    if (!o.headless && o.screen) return error = "--screen is for headless runs; a window takes --window", std::nullopt;
    return o;
}

}  // namespace engine
