/*
 * Turns a search's verdict into a JSON object and back, so that saved results can be read into the
 * same struct later. The two functions depend on each other through the key names and through what
 * toJson leaves out: message, stretch and bot appear only when they apply, and fromJson gives an
 * absent key its empty or zero value. A key renamed on one side only would read as that default,
 * or be refused if it is one of the required ones.
 */
#include "verdict_json.h"

#include <cmath>

namespace {
// Snaps to the nearest multiple of `step` to keep the numbers short: 12.3456 / 0.01 is 1234.56,
// which rounds to 1235 and gives 12.35.
double rounded(double v, double step = 0.01) {
    return std::round(v / step) * step;
}
}  // namespace

engine::Json toJson(const Verdict& v) {
    engine::Json j = engine::Json::object();
    j["seed"] = v.seed;
    j["to"] = v.to;
    // `failed` is tested first, so a search that went wrong is an error whatever `passable` says.
    j["verdict"] = v.failed ? "error" : v.passable ? "passable" : "unpassable";
    if (!v.message.empty()) j["message"] = v.message;
    j["reached"] = rounded(v.reached);
    if (!v.passable && !v.failed) {
        engine::Json s = engine::Json::object();
        s["from"] = rounded(v.stretchFrom);
        s["to"] = rounded(v.stretchTo);
        s["speed"] = rounded(v.speed);
        s["phase"] = v.carPhase ? "cars" : "obstacles";
        s["fellOver"] = v.fellOver;
        engine::Json around = engine::Json::array();
        for (const StreetThing& t : v.around) {
            engine::Json a = engine::Json::object();
            a["template"] = t.templateName;
            a["z"] = rounded(t.z);
            a["x"] = rounded(t.x);
            a["span"] = {rounded(t.left), rounded(t.right)};
            a["height"] = {rounded(t.bottom), rounded(t.top)};
            // A thing that stands still gets no velocity key; fromJson reads the absence as 0.
            if (t.velocity != 0.0f) a["velocity"] = rounded(t.velocity);
            around.push_back(a);
        }
        s["around"] = around;
        j["stretch"] = s;
    }
    if (!v.bot.empty()) {
        engine::Json bands = engine::Json::array();
        for (const BotBand& b : v.bot) {
            engine::Json e = {{"from", b.from}, {"to", b.to}, {"fell", b.fell}};
            if (b.fell) {
                e["at"] = rounded(b.fallZ);
                e["fellOver"] = b.fellOver;
            }
            bands.push_back(e);
        }
        j["bot"] = bands;
    }
    j["forks"] = v.forks;
    j["frames"] = v.frames;
    j["falls"] = v.falls;
    j["cpuSeconds"] = rounded(v.cpuSeconds, 0.001);
    j["wallSeconds"] = rounded(v.wallSeconds, 0.001);
    return j;
}

bool fromJson(const engine::Json& j, Verdict& v) {
    // A refusal here leaves `v` as the caller had it. Past this point `v` is reset, so a value of
    // the wrong type further on returns false with `v` partly filled.
    if (!j.is_object() || !j.contains("seed") || !j.contains("verdict") || !j["verdict"].is_string()) return false;
    try {
        v = {};
        v.seed = j.at("seed").get<std::uint64_t>();
        v.to = j.value("to", 0.0f);
        const std::string verdict = j.at("verdict").get<std::string>();
        // Any word other than these two leaves both flags false, which means unpassable.
        v.passable = verdict == "passable";
        v.failed = verdict == "error";
        v.message = j.value("message", std::string());
        v.reached = j.value("reached", 0.0f);
        if (j.contains("stretch")) {
            const engine::Json& s = j.at("stretch");
            v.stretchFrom = s.value("from", 0.0f);
            v.stretchTo = s.value("to", 0.0f);
            v.speed = s.value("speed", 0.0f);
            v.carPhase = s.value("phase", std::string()) == "cars";
            v.fellOver = s.value("fellOver", std::string());
            for (const engine::Json& a : s.value("around", engine::Json::array())) {
                StreetThing t;
                t.templateName = a.value("template", std::string());
                t.z = a.value("z", 0.0f);
                t.x = a.value("x", 0.0f);
                t.velocity = a.value("velocity", 0.0f);
                // The car flag is not written, so it is worked out again: the thing moves and its
                // template name starts with "Car".
                t.car = t.velocity != 0.0f && t.templateName.rfind("Car", 0) == 0;
                v.around.push_back(t);
            }
        }
        for (const engine::Json& b : j.value("bot", engine::Json::array()))
            v.bot.push_back({b.value("from", 0.0f), b.value("to", 0.0f), b.value("fell", false), b.value("at", 0.0f),
                             b.value("fellOver", std::string())});
        v.forks = j.value("forks", std::uint64_t{0});
        v.frames = j.value("frames", std::uint64_t{0});
        v.falls = j.value("falls", std::uint64_t{0});
        v.cpuSeconds = j.value("cpuSeconds", 0.0);
        v.wallSeconds = j.value("wallSeconds", 0.0);
    } catch (const engine::Json::exception&) {
        return false;
    }
    return true;
}
