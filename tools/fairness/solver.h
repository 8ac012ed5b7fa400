#pragma once
// The solver's search with the whole game's states kept as paused processes (fork_search.h): the
// fairness tool's way, which replays nothing. The game, which cannot fork, keeps them as input
// instead (solver/ReplaySearch.h); both give the same verdicts.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "solver/Search.h"

// One search under way in processes of its own; this process is left as it was. Wait for pid()
// (it is this process's child), then read the verdict.
class SolveJob {
public:
    explicit SolveJob(const SolveRequest& request);
    ~SolveJob();
    SolveJob(const SolveJob&) = delete;
    SolveJob& operator=(const SolveJob&) = delete;
    pid_t pid() const { return _pid; }
    Verdict verdict() const;

private:
    SolveRequest _request;
    void* _record = nullptr;
    pid_t _pid = -1;
};

// Starts a search and waits for its verdict.
Verdict solve(const SolveRequest& request);
