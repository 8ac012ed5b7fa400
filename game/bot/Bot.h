#pragma once
// Plays in the player's place through the player's input: it tilts the device to steer between
// the lanes, swipes up to jump over low obstacles and down to duck under overhead ones, and taps
// the buttons of the menus and of the continue and game-over screens. It reads what lies ahead
// from the "Obstacles" container, box by box, and weighs each lane by how soon it, or the street on
// the way to it, meets something that cannot be ridden through. Lower skill looks less far ahead,
// reacts later, tilts the phone less far, now and then overlooks an obstacle and swipes late. It draws on its own
// random numbers, never on the world's.
#include <cstdint>
#include <vector>

#include "bot/LaneSteering.h"
#include "bot/StreetView.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/random.h"

namespace engine {
class BoxCollider;
class Object;
class World;
}  // namespace engine

class Bot {
public:
    Bot(float skill, std::uint64_t seed);
    // Writes this frame's touches and tilt into `input`.
    void play(engine::World& world, engine::FrameInput& input);

private:
    void ride(engine::World& world, engine::FrameInput& input);
    bool tapScreens(engine::World& world, engine::FrameInput& input);
    void swipe(float dy);
    void tap(engine::Vec2 at);
    bool overlooks(const SeenBox& b) const;
    void emitGestures(engine::World& world, engine::FrameInput& input);
    // What lies ahead within the bot's look-ahead, less what it overlooks.
    const std::vector<SeenBox>& look(engine::World& world, float z, float speed);
    float laneDanger(const std::vector<SeenBox>& seen, float lane, float x, float z, float speed,
                     float sidewaysTop) const;

    float _skill;
    std::uint64_t _seed;
    engine::Random _random;  // the same draws on every platform, unlike the standard distributions
    float _lookAhead;        // seconds
    float _reactionDelay;    // seconds
    LaneSteering _steering;
    std::vector<SeenBox> _seen;  // scratch lists, kept so that a frame allocates nothing
    std::vector<engine::BoxCollider*> _boxes;
    float _targetLane = 0.0f;
    double _decisionAt = 0.0;
    long _swipeFrame = -1;  // first frame of the current swipe, -1 when none
    float _swipeDy = 0.0f;
    long _tapFrame = -1;  // first frame of the current tap, -1 when none
    engine::Vec2 _tapAt{0.0f};
    double _screenSeenAt = -1.0;
    bool _wasDown = false;  // the skater was down in the last frame the bot rode
    long _frame = 0;
    std::uint64_t _runSalt = 0;  // changes with every ride, so that a miss is not repeated run after run
};
