#pragma once
// How the solver plays one line on a ride: at each decision point, which choices are worth trying
// and in which order, the state that decides what can happen next (two lines in the same state need
// not both be tried), and each frame's input for the choice taken. The same for every way of
// keeping the search's states.
#include <cstdint>
#include <vector>

#include "bot/LaneSteering.h"
#include "engine/input.h"
#include "solver/Search.h"

namespace engine {
class Wheel;
}

// What a line carries from frame to frame besides the ride itself.
struct LineState {
    Choice choice;
    long gestureFrame = -1;  // the frame its gesture's swipe began, while it is under way
    long lastGestureFrame = -1;
    int lastGesture = 0;
};

struct Decision {
    std::vector<Choice> choices;  // best first
    // With nothing near on the way the first choice takes, the others are not worth a saved state.
    bool worthSearching = true;
};

class LinePlay {
public:
    explicit LinePlay(Ride& ride);

    Decision decide(const LineState& line) const;
    // The skater's state and the street's, as far as they decide what can happen next.
    std::uint64_t stateKey(const LineState& line) const;
    // The line takes `choice` from this frame on.
    void take(LineState& line, const Choice& choice) const;
    // This frame's input for the line's choice.
    engine::FrameInput input(LineState& line) const;
    // What lies on the street around `z`, nearest the start first, at most `most` things.
    std::vector<StreetThing> thingsAround(float z, std::size_t most) const;
    // The key a bot's ride gives at a decision point, where the solver may take over.
    static std::uint64_t botKey(std::uint64_t key);
    // What the search remembers of a state reached at a depth of saved decision points (never 0,
    // which marks a free slot).
    static std::uint64_t visitedKey(std::uint64_t state, int depth);

private:
    Ride& _ride;
    SkaterHandling _handling;
    LaneSteering _steering;
    const engine::Wheel* _wheel = nullptr;
};
