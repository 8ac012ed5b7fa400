#pragma once
// A search over lines of play in which every saved state is a paused process. At a decision point
// the line forks one child per choice, in order of preference, and waits: a child that reaches the
// end reports the verdict itself; a child that dies (its skater fell, or every choice after it did)
// lets the parent try its next choice. fork() copies the whole game on write, so a saved state costs
// only the memory that later frames change, and nothing is replayed.
//
// The window: only the last `window` decision points are kept. Entering decision d ends the paused
// process of decision d − window, so the oldest paused process is the one to declare that no line
// from it gets through. A state reached twice at the same decision point (the same skater state on
// the same street) is explored once.
//
// Only one process of a search runs at any moment (every other one waits for its child), so the
// shared record needs no locks.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class ForkSearch {
public:
    // A child's way of saying "this line dies"; any other end counts as a death too.
    static constexpr int kDied = 3;

    // Maps the shared record; call before the search's first process is forked.
    ForkSearch(int window, std::size_t visitedSlots);

    // Tries each of `choices` choices in turn, in a child of its own; returns the choice's index in
    // that child. Returns -1 in this process once every child has died, or at once when `state` was
    // already explored at this depth.
    int choose(std::uint64_t state, int choices);
    // No paused process is left above this one: its failure is the search's.
    bool isOldest() const;
    int depth() const { return _depth; }
    std::uint64_t forks() const;

private:
    struct Shared {
        std::int64_t endedDepth;  // paused processes down to this depth have been ended
        std::uint64_t forks;
        std::uint64_t used;
    };
    bool markVisited(std::uint64_t key);

    int _window;
    std::size_t _slots;
    Shared* _shared = nullptr;
    std::uint64_t* _visited = nullptr;
    int _depth = 0;
    std::vector<pid_t> _lineage;  // the process that decided at each depth, from the search's root
};
