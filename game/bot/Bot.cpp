#include "bot/Bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bot/LaneSteering.h"
#include "core/Game.h"
#include "core/GuiHud.h"
#include "core/Skater.h"
#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/object.h"
#include "engine/portable_math.h"
#include "engine/rigidbody.h"
#include "engine/world.h"

namespace {

constexpr float kLanes[] = {-2.0f, 0.0f, 2.0f};
constexpr float kSkaterHalfWidth = 0.3f;
constexpr float kSkaterHalfDepth = 0.3f;
constexpr float kLaneMargin = 0.2f;
constexpr float kSwipe = 80.0f;  // pixels, well past the 50 that make a gesture
// Seconds before a box to jump or duck under arrives when the swipe goes: the jump clears a barrier
// from 0.07 to 0.73 s after take-off, the duck is low from 0.06 to 0.78 s.
constexpr float kGestureAt = 0.4f;
constexpr float kNoDanger = std::numeric_limits<float>::infinity();

// The screens the bot answers, and the buttons it presses there in order of preference.
struct ScreenButtons {
    const char* screen;
    const char* buttons[2];
};
constexpr ScreenButtons kScreens[] = {
    {"GuiGameOver(Clone)", {"btn_retry", nullptr}},
    // A run paused by the app leaving the screen goes on when the player comes back.
    {"GuiOptions(Clone)", {"btn_back", nullptr}},
    {"GuiMainMenu(Clone)", {"btn_play", nullptr}},
    {"GuiSkaterSelection(Clone)", {"btn_play", "btn_next"}},
    // A first play goes through the tutorial; the bot is here to play runs, so it skips the lessons.
    {"GuiHudTutorial(Clone)", {"btn_skip", nullptr}},
};

const engine::Object* findDescendant(const engine::Object& root, std::string_view name) {
    for (const engine::Object* c : root.children()) {
        if (c->name() == name) return c;
        if (const engine::Object* d = findDescendant(*c, name)) return d;
    }
    return nullptr;
}

// A number in [0, 1) fixed by the seed and a threat's place, so that a miss is the same every frame.
float unitHash(std::uint64_t seed, float a, float b) {
    std::uint64_t x =
        seed ^ (static_cast<std::uint64_t>(static_cast<std::int64_t>(std::floor(a * 4.0f))) * 0x9E3779B97F4A7C15ull) ^
        (static_cast<std::uint64_t>(static_cast<std::int64_t>(std::floor(b * 4.0f))) * 0xC2B2AE3D27D4EB4Full);
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return static_cast<float>(x >> 40) / static_cast<float>(1ull << 24);
}

}  // namespace

Bot::Bot(float skill, std::uint64_t seed)
    : _skill(std::clamp(skill, 0.0f, 1.0f)),
      _seed(seed),
      _random(seed ^ 0xB07B07B07ull),
      _lookAhead(0.8f + 1.4f * _skill),
      _reactionDelay(0.05f + 0.45f * (1.0f - _skill)) {
    // A skilled player tips the phone well over for a quick change of lane; a clumsy one barely.
    _steering.maxTilt = 0.35f + 0.5f * _skill;
    _steering.gain = 3.0f + 2.0f * _skill;
    _seen.reserve(64);
    _boxes.reserve(64);
}

bool Bot::overlooks(const SeenBox& b) const {
    const float missChance = 0.25f * (1.0f - _skill);
    return unitHash(_seed + 2 * _runSalt, b.min.z, b.min.x) < missChance;
}

void Bot::play(engine::World& world, engine::FrameInput& input) {
    ++_frame;
    input.acceleration = {0.0f, 0.0f, -1.0f};
    if (!tapScreens(world, input)) ride(world, input);
    emitGestures(world, input);
}

void Bot::swipe(float dy) {
    if (_swipeFrame >= 0) return;
    _swipeFrame = _frame;
    _swipeDy = dy;
}

void Bot::tap(engine::Vec2 at) {
    if (_tapFrame >= 0) return;
    _tapFrame = _frame;
    _tapAt = at;
}

void Bot::emitGestures(engine::World& world, engine::FrameInput& input) {
    const engine::Vec2 screen = world.input().screenSize();
    if (_swipeFrame >= 0) {
        const engine::Vec2 start{screen.x * 0.5f, screen.y * 0.4f};
        const long step = _frame - _swipeFrame;
        const engine::Vec2 end = start + engine::Vec2(0.0f, _swipeDy);
        if (step == 0) input.touches.push_back({0, engine::TouchPhase::Began, start, {0.0f, 0.0f}});
        if (step == 1) input.touches.push_back({0, engine::TouchPhase::Moved, end, end - start});
        if (step >= 2) {
            input.touches.push_back({0, engine::TouchPhase::Ended, end, {0.0f, 0.0f}});
            _swipeFrame = -1;
        }
    }
    if (_tapFrame >= 0) {
        const long step = _frame - _tapFrame;
        input.touches.push_back(
            {1, step == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Ended, _tapAt, {0.0f, 0.0f}});
        if (step >= 1) _tapFrame = -1;
    }
}

bool Bot::tapScreens(engine::World& world, engine::FrameInput& input) {
    const double now = world.time().realTime;
    auto press = [&](const engine::Object& screen, const char* buttonName) {
        const engine::Object* button = buttonName ? findDescendant(screen, buttonName) : nullptr;
        if (!button || !button->activeInHierarchy()) return false;
        const engine::Camera* gui = engine::Camera::find(world, "Gui Camera");  // only when pressing
        if (!gui) return false;
        const engine::Vec3 p = gui->worldToScreenPoint(button->position());
        tap({p.x, p.y});
        return true;
    };
    // A screen is answered after a short look, as a person would.
    const double wait = 0.4 + 0.8 * (1.0 - _skill);
    if (engine::Object* offer = world.find("GuiContinue(Clone)")) {
        if (_screenSeenAt < 0.0) _screenSeenAt = now;
        if (now - _screenSeenAt >= wait) {
            const bool pay = _random.value() < 0.5f * _skill;
            if (!(pay && press(*offer, "btn_coins"))) press(*offer, "btn_skip");
            _screenSeenAt = now;  // once more later if the tap missed
        }
        return true;
    }
    for (const ScreenButtons& s : kScreens) {
        engine::Object* screen = world.find(s.screen);
        if (!screen) continue;
        if (_screenSeenAt < 0.0) _screenSeenAt = now;
        if (now - _screenSeenAt >= wait) {
            for (const char* b : s.buttons)
                if (press(*screen, b)) break;
            _screenSeenAt = now;
        }
        return true;
    }
    _screenSeenAt = -1.0;
    return false;
}

const std::vector<SeenBox>& Bot::look(engine::World& world, float z, float speed) {
    seeStreet(world, z - kSkaterHalfDepth, z + 250.0f, _seen, _boxes);
    const float carSpeed = carSpeedAt(z);
    std::erase_if(_seen,
                  [&](const SeenBox& b) { return secondsUntil(b, z, speed, carSpeed) > _lookAhead || overlooks(b); });
    return _seen;
}
// Seconds until the lane, and the street on the way to it, meets something the skater cannot ride
// through; boxes to jump or duck count as a lesser danger further off.
float Bot::laneDanger(const std::vector<SeenBox>& seen, float lane, float x, float z, float speed,
                      float sidewaysTop) const {
    const float carSpeed = carSpeedAt(z);
    const float half = kSkaterHalfWidth + kLaneMargin;
    const float reach = std::fabs(lane - x) / sidewaysTop + 0.15f;
    float danger = kNoDanger;
    for (const SeenBox& b : seen) {
        const bool inLane = !(b.max.x < lane - half || b.min.x > lane + half);
        const bool onTheWay = !(b.max.x < std::min(lane, x) - half || b.min.x > std::max(lane, x) + half);
        if (!inLane && !onTheWay) continue;
        const float t = secondsUntil(b, z, speed, carSpeed);
        if (!inLane && t > reach) continue;
        danger = std::min(danger, passageFor(b) == Passage::Steer ? t : t + 1.0f);
    }
    return danger;
}

void Bot::ride(engine::World& world, engine::FrameInput& input) {
    Game* game = Game::Instance();
    engine::Object* skaterObject = game ? game->getSkater() : nullptr;
    const Skater* skater = skaterObject ? skaterObject->getComponent<Skater>() : nullptr;
    if (!skater) return;
    // Between a fall and the end screen there is nothing to do; the next ride gets its own misses.
    if (skater->isDown()) {
        _wasDown = true;
        return;
    }
    if (_wasDown) ++_runSalt;
    _wasDown = false;
    const engine::Vec3 p = skaterObject->position();
    const auto* body = skaterObject->getComponent<engine::Rigidbody>();
    const float speed = std::max(body ? body->velocity().z : skater->getMinVelocity(), 1.0f);
    const std::vector<SeenBox>& seen = look(world, p.z, speed);
    const double now = world.time().realTime;
    const SkaterHandling handling{skater->getAccelerationX() * 0.125f, skater->getMaxWheelAngle(),
                                  skater->getMinVelocity()};
    const float limit = handling.maxWheelAngle / ((speed - handling.minVelocity) * 0.05f + 1.0f);
    const float tiltAngle = std::min(limit, GuiHud::cTiltFactor * _steering.maxTilt * handling.degreesPerAxis);
    // The wheels' grip and the tilt's easing in take their time: over a lane change the skater crosses
    // at about 60 % of the sideways speed its wheel angle holds.
    const float sidewaysTop = std::max(0.6f * speed * engine::portable::tan(glm::radians(tiltAngle)), 0.5f);

    // Which lane: the one whose danger is furthest off, the nearer one on a tie.
    if (now >= _decisionAt) {
        _decisionAt = now + _reactionDelay;
        auto score = [&](float lane) {
            const float danger = std::min(laneDanger(seen, lane, p.x, p.z, speed, sidewaysTop), _lookAhead + 1.0f);
            return danger - 0.1f * std::fabs(lane - p.x);
        };
        float best = _targetLane;
        float bestScore = score(_targetLane) + 0.05f;  // keeps a choice against noise
        for (float lane : kLanes)
            if (const float s = score(lane); s > bestScore) {
                best = lane;
                bestScore = s;
            }
        _targetLane = best;
    }
    input.acceleration.x = tiltToward(handling, _steering, _targetLane, p.x, speed);

    // Jump or duck what is about to meet the skater where it rides now.
    const float carSpeed = carSpeedAt(p.z);
    for (const SeenBox& b : seen) {
        if (b.max.x < p.x - kSkaterHalfWidth || b.min.x > p.x + kSkaterHalfWidth) continue;
        const float ttc = secondsUntil(b, p.z, speed, carSpeed);
        const float late = (1.0f - _skill) * 0.15f * unitHash(_seed + 2 * _runSalt + 1, b.min.z, b.min.x);
        const Passage m = passageFor(b);
        if (m == Passage::Jump && !skater->isJumping() && ttc >= 0.0f && ttc <= kGestureAt - late) swipe(kSwipe);
        if (m == Passage::Duck && !skater->isCrouching() && ttc >= 0.0f && ttc <= kGestureAt - late) swipe(-kSwipe);
    }
}
