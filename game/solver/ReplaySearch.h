#pragma once
// The solver's search with its saved states kept as input, for a program that cannot copy itself
// (a phone's app, a browser's page): at a decision point the line keeps how much input brought it
// there and what it carries from frame to frame; going back to that point, a ride is made afresh in
// a world of its own and given the same input again, which brings it to the very same state (the
// run is deterministic). Streets seldom make a line go back, so little is ever played twice.
//
// The search is the fork search's (tools/fairness): the same choices in the same order, the same
// window of decision points a line may go back, the same shortcut for a state reached twice, so the
// two give the same verdicts. The solver rides alone here (no bot).
//
// It runs in slices, so that it can share a thread with the frames where there are no others.
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_set>
#include <vector>

#include "solver/LinePlay.h"
#include "solver/Search.h"

class ReplaySearch {
public:
    // `ride` says where the rides come from and keep their data (a folder the search empties before
    // each ride); its seed and placements are the request's.
    ReplaySearch(const SolveRequest& request, RideSetup ride);
    ~ReplaySearch();
    ReplaySearch(const ReplaySearch&) = delete;
    ReplaySearch& operator=(const ReplaySearch&) = delete;

    // Goes on for about `frames` frames (stepped or played again); true once the verdict is in.
    bool advance(long frames);
    bool done() const { return _done; }
    const Verdict& verdict() const { return _verdict; }

private:
    // A decision point the line may go back to.
    struct Saved {
        std::size_t inputs = 0;  // how many frames of input brought the line there
        LineState line;
        std::vector<Choice> choices;
        std::size_t next = 1;  // the next choice to try
        int depth = 0;
        float z = 0.0f;
    };

    void begin();
    void decide();
    void fell();
    void lineDied();
    void restore(Saved& saved);
    void passed();
    void finish();
    bool markVisited(std::uint64_t key);
    // Makes the ride afresh and plays it the first `inputs` frames of `input`.
    void rideAgain(const std::vector<engine::FrameInput>& input, std::size_t inputs);

    SolveRequest _request;
    RideSetup _setup;
    Verdict _verdict;
    bool _done = false;
    std::unique_ptr<Ride> _ride;
    std::unique_ptr<LinePlay> _play;
    LineState _line;
    int _depth = 0;
    bool _restored = false;  // the line stands at a decision point it has just gone back to
    long _lastFrame = 0;
    float _fallZ = -1.0f;
    std::deque<Saved> _saved;  // the window, oldest first
    std::unordered_set<std::uint64_t> _visited;
    double _cpuStart = 0.0, _wallStart = 0.0;
};

// Runs a search to its verdict on this thread.
Verdict solveByReplay(const SolveRequest& request, RideSetup ride);
