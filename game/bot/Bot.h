#pragma once
// Plays in the player's place through the player's input: it tilts the device to steer between
// the lanes, swipes up to jump over low obstacles and down to duck under overhead ones, and taps
// the buttons of the menus and of the continue and game-over screens. It reads what lies ahead
// from the "Obstacles" container. Lower skill looks less far ahead, reacts later and now and then
// overlooks an obstacle. It draws on its own random numbers, never on the world's.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/colliders.h"
#include "engine/input.h"
#include "engine/math.h"

namespace engine {
class Object;
class World;
}  // namespace engine

class Bot {
public:
    Bot(float skill, std::uint64_t seed);
    // Writes this frame's touches and tilt into `input`.
    void play(engine::World& world, engine::FrameInput& input);

    // An obstacle or car ahead as the bot sees it: its box in world space and how fast it closes in.
    struct Threat {
        engine::Vec3 min, max;
        float closingSpeed = 0.0f;
    };
    enum class Move { Steer, Jump, Duck };
    // What a threat asks of the skater: low ones are jumped, high ones ducked, the rest avoided.
    static Move moveFor(const Threat& t);

private:
    void ride(engine::World& world, engine::FrameInput& input);
    bool tapScreens(engine::World& world, engine::FrameInput& input);
    void swipe(float dy);
    void tap(engine::Vec2 at);
    bool overlooks(const Threat& t) const;
    void emitGestures(engine::World& world, engine::FrameInput& input);
    // Fills _threats.
    void look(engine::World& world, const engine::Object& skater, float speed);
    float laneDanger(const std::vector<Threat>& threats, float laneX, float skaterZ) const;

    float _skill;
    std::uint64_t _seed;
    std::mt19937_64 _random;
    float _lookAhead;      // seconds
    float _reactionDelay;  // seconds
    float _targetLane = 0.0f;
    double _decisionAt = 0.0;
    long _swipeFrame = -1;  // first frame of the current swipe, -1 when none
    float _swipeDy = 0.0f;
    long _tapFrame = -1;    // first frame of the current tap, -1 when none
    engine::Vec2 _tapAt{0.0f};
    double _screenSeenAt = -1.0;
    bool _wasDown = false;  // the skater was down in the last frame the bot rode
    long _frame = 0;
    std::uint64_t _runSalt = 0;  // changes with every ride, so that a miss is not repeated run after run
    // Kept from frame to frame, so that looking allocates nothing once they have grown.
    std::vector<Threat> _threats;
    std::vector<engine::BoxCollider*> _boxes;
};
