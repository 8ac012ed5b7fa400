/*
 * Explores a tree of choices depth first, one process per branch. choose() drops a state that
 * markVisited() already knows, ends ancestors that left the window, then forks and waits for one
 * child at a time. Depth and the pid list are each process's own, copied by fork, while the
 * visited table and counters sit in a shared mapping, so what a dead child recorded still reaches
 * its parent.
 */
#include "fork_search.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

#include "solver/LinePlay.h"

ForkSearch::ForkSearch(int window, std::size_t visitedSlots) : _window(window), _slots(visitedSlots) {
    const std::size_t bytes = sizeof(Shared) + visitedSlots * sizeof(std::uint64_t);
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::runtime_error("cannot map the search's shared record");
    _shared = static_cast<Shared*>(p);
    _shared->endedDepth = -1;
    _visited = reinterpret_cast<std::uint64_t*>(_shared + 1);
}

std::uint64_t ForkSearch::forks() const {
    return _shared->forks;
}

bool ForkSearch::isOldest() const {
    return _depth - 1 <= _shared->endedDepth;
}

bool ForkSearch::markVisited(std::uint64_t key) {
    key = LinePlay::visitedKey(key, _depth);
    // Stopping at three quarters leaves empty slots, so the probe below always ends; of 8 slots, 6
    // used already counts as full.
    if (_shared->used * 4 >= _slots * 3) return true;  // full: explore without the shortcut
    for (std::size_t i = key % _slots;; i = (i + 1) % _slots) {
        if (_visited[i] == key) return false;
        if (_visited[i] == 0) {
            _visited[i] = key;
            ++_shared->used;
            return true;
        }
    }
}

int ForkSearch::choose(std::uint64_t state, int choices) {
    if (!markVisited(state)) return -1;
    _lineage.push_back(::getpid());
    // The paused process that fell out of the window is no longer needed: every line from here on
    // descends from the ones below it.
    const std::int64_t beyond = static_cast<std::int64_t>(_depth) - _window;
    // With a window of 3, entering depth 5 ends depths up to 2.
    for (std::int64_t d = _shared->endedDepth + 1; d <= beyond; ++d)
        ::kill(_lineage[static_cast<std::size_t>(d)], SIGKILL);
    if (beyond > _shared->endedDepth) _shared->endedDepth = beyond;

    for (int c = 0; c < choices; ++c) {
        const pid_t child = ::fork();
        if (child == 0) {
            ++_depth;
            return c;
        }
        if (child < 0) break;  // no process to spare: this line ends here
        ++_shared->forks;
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    _lineage.pop_back();
    return -1;
}
