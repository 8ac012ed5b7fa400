#pragma once
// Keeps the record of every run of a session for the statistics file: distance, coins, continues
// and the template of what ended it.
#include <string>
#include <vector>

#include "core/RunListener.h"
#include "engine/reflect.h"

class RunLog : public RunListener {
public:
    struct Run {
        int distance = 0;
        int coins = 0;
        int continues = 0;
        int ignoredCollisions = 0;  // invulnerable runs
        std::string endedBy;        // template name; empty while the run goes on
        bool finished = false;
    };

    void onRunStarted() override;
    void onCollision(const engine::Object& what, bool acted) override;
    void onContinued() override;
    void onRunEnded() override;

    // Every run so far; the one still going is brought up to date first.
    const std::vector<Run>& runs();
    // With each run's ignored collisions when the session is invulnerable.
    engine::Json toJson(bool withIgnoredCollisions);

private:
    void updateCurrent();
    std::vector<Run> _runs;
    bool _down = false;  // the current run's skater has fallen and not yet continued
};

// The template an object was copied from: the name of the nearest "NAME(Clone)" at or above it,
// without "(Clone)", or the object's own name.
std::string templateNameOf(const engine::Object& object);
