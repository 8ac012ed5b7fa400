#pragma once
// What the solver is asked and what it answers: whether some input gets the skater of a seed's run
// through the street up to a distance. It plays the real run scene (real physics, spawners and
// collisions) and branches every few frames between steering toward each lane, with or without a
// jump or a duck, going back to saved states when a line falls. How the states are kept is the
// strategy's: paused copies of the process (the fairness tool's fork search) or the line's input,
// played again from the start in a world of its own (ReplaySearch.h, which the game uses).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "solver/Ride.h"

struct SolveRequest {
    std::uint64_t seed = 1;
    float to = 10000.0f;
    std::filesystem::path assetsDir;
    std::vector<Placement> placements;
    std::string inputFile;    // where a line that gets through is written as input, if given
    int decisionFrames = 12;  // frames between decision points
    int window = 10;          // decision points a line may go back
    std::size_t visitedSlots = 1u << 20;
    // At 0 to 1, the bot rides and the solver takes over only where the bot falls, to carry the
    // skater past that stretch; negative: the solver rides alone.
    float botSkill = -1.0f;
};

// How the bot fared in one distance band of a street.
struct BotBand {
    float from = 0.0f, to = 0.0f;
    bool fell = false;
    float fallZ = 0.0f;
    std::string fellOver;
};

// Something on the street where no line got through.
struct StreetThing {
    std::string templateName;
    bool car = false;
    float x = 0.0f, z = 0.0f;         // its origin
    float left = 0.0f, right = 0.0f;  // the span of its colliders across the street
    float bottom = 0.0f, top = 0.0f;
    float velocity = 0.0f;  // along the street; cars: the speed they drive at
};

struct Verdict {
    std::uint64_t seed = 0;
    float to = 0.0f;
    bool passable = false;
    bool failed = false;  // the search itself went wrong (message says how)
    std::string message;
    float reached = 0.0f;  // furthest distance any line reached
    // Where no line gets through: from the oldest saved state to the furthest fall.
    float stretchFrom = 0.0f, stretchTo = 0.0f;
    float speed = 0.0f;  // the skater's speed at the fall
    bool carPhase = false;
    std::string fellOver;
    std::vector<StreetThing> around;
    std::vector<BotBand> bot;  // when the bot rode
    std::uint64_t forks = 0, frames = 0, falls = 0;
    std::uint64_t lineFrames = 0;  // frames of the line that got through
    // Frames played again to go back to saved states (the strategy that keeps them as input).
    std::uint64_t replayedFrames = 0;
    double cpuSeconds = 0.0, wallSeconds = 0.0;
};

// The skater's lane target and gesture between two decision points.
struct Choice {
    float lane = 0.0f;
    int gesture = 0;  // 0 none, +1 jump, -1 duck
};
