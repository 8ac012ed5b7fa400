#pragma once
// The report over many seeds: the share of streets with a stretch that no input gets through, by
// distance band, the patterns found there, and the share of streets still passable at each distance.
#include <map>
#include <string>
#include <vector>

#include "engine/reflect.h"
#include "solver.h"

struct BandShare {
    float from = 0.0f, to = 0.0f;
    int reaching = 0;    // streets passable up to the band's start
    int unpassable = 0;  // of those, streets whose first unpassable stretch lies in the band
};

// The bot on the streets' passable stretches of one band.
struct BotShare {
    float from = 0.0f, to = 0.0f;
    int stretches = 0;  // streets passable through the whole band
    int passed = 0;     // of those, the ones where the bot rode the band without a fall
    std::map<std::string, int> fellOver;
};

struct StretchPattern {
    std::string name;
    int count = 0;
    std::vector<std::uint64_t> seeds;  // the first few
};

struct FairnessReport {
    float to = 0.0f;
    int seeds = 0;
    int errors = 0;
    std::vector<BandShare> bands;
    std::vector<StretchPattern> patterns;  // most frequent first
    std::vector<float> passableShare;      // at every 100 units from 0 to `to`
    std::vector<BotShare> bot;             // when the bot rode
    double cpuSeconds = 0.0;
    double kilometres = 0.0;  // of street decided (up to the first unpassable stretch or `to`)
};

FairnessReport summarise(const std::vector<Verdict>& verdicts);
// A short name for what makes a stretch unpassable: the phase, what the skater fell over, and what
// else stood within 15 units of it.
std::string patternOf(const Verdict& v);
engine::Json toJson(const FairnessReport& report, const std::vector<Verdict>& verdicts);
// The band table in Markdown.
std::string formatTable(const FairnessReport& report);
// Passable share against distance as a PNG.
bool writePlot(const FairnessReport& report, const std::string& file);
