#pragma once
// What a watcher of the game (the statistics, the bot) hears about runs. Game holds at most one.
namespace engine {
class Object;
}

class RunListener {
public:
    virtual ~RunListener() = default;
    virtual void onRunStarted() {}
    // `what` is the object the skater touched; `acted` is false when the run ignores it (invulnerable).
    virtual void onCollision(const engine::Object& what, bool acted) {}
    virtual void onContinued() {}
    virtual void onRunEnded() {}
};
