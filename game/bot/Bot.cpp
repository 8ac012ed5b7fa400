#include "bot/Bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Game.h"
#include "core/Skater.h"
#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/object.h"
#include "engine/rigidbody.h"
#include "engine/world.h"

namespace {

constexpr float kLanes[] = {-2.0f, 0.0f, 2.0f};
constexpr float kSkaterHalfWidth = 0.3f;
constexpr float kSkaterHalfDepth = 0.3f;
constexpr float kLaneMargin = 0.35f;
// A tilt value t sets the wheels to t × acceleration × 1.25 × 0.1 degrees; 90 °/s gives this.
constexpr float kDegreesPerTilt = 11.25f;
constexpr float kSwipe = 80.0f;  // pixels, well past the 50 that make a gesture
constexpr float kCarSpeedGuess = 30.0f;  // a parked car starts toward the skater once it is near
constexpr float kNoDanger = std::numeric_limits<float>::infinity();

// The screens the bot answers, and the buttons it presses there in order of preference.
struct ScreenButtons {
    const char* screen;
    const char* buttons[2];
};
constexpr ScreenButtons kScreens[] = {
    {"GuiGameOver(Clone)", {"btn_retry", nullptr}},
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
    std::uint64_t x = seed ^ (static_cast<std::uint64_t>(static_cast<std::int64_t>(std::floor(a * 4.0f))) * 0x9E3779B97F4A7C15ull) ^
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
      _reactionDelay(0.05f + 0.45f * (1.0f - _skill)) {}

Bot::Move Bot::moveFor(const Threat& t) {
    if (t.max.y <= 0.8f) return Move::Jump;
    if (t.min.y >= 0.9f) return Move::Duck;
    return Move::Steer;
}

bool Bot::overlooks(const Threat& t) const {
    const float missChance = 0.25f * (1.0f - _skill);
    return unitHash(_seed + 2 * _runSalt, t.min.z, t.min.x) < missChance;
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
        input.touches.push_back({1, step == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Ended, _tapAt, {0.0f, 0.0f}});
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
            std::uniform_real_distribution<float> roll(0.0f, 1.0f);
            const bool pay = roll(_random) < 0.5f * _skill;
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

void Bot::look(engine::World& world, const engine::Object& skater, float speed) {
    std::vector<Threat>& out = _threats;
    out.clear();
    const engine::Object* container = world.find("Obstacles");
    if (!container) return;
    const float z = skater.position().z;
    std::vector<engine::BoxCollider*>& boxes = _boxes;
    for (const engine::Object* o : container->children()) {
        if (o->destroying() || !o->activeInHierarchy()) continue;
        boxes.clear();
        o->getComponentsInChildren(boxes);
        if (boxes.empty()) continue;
        Threat t{engine::Vec3(std::numeric_limits<float>::max()), engine::Vec3(std::numeric_limits<float>::lowest())};
        for (const engine::BoxCollider* b : boxes) {
            const engine::Vec3 scale = b->object().lossyScale();
            const engine::Vec3 centre = b->object().position() + b->center() * scale;
            const engine::Vec3 half = 0.5f * b->size() * glm::abs(scale);
            t.min = glm::min(t.min, centre - half);
            t.max = glm::max(t.max, centre + half);
        }
        if (t.max.z < z - kSkaterHalfDepth) continue;  // already passed
        float own = 0.0f;
        if (const auto* body = o->getComponent<engine::Rigidbody>()) own = body->velocity().z;
        if (o->compareTag("Car") && own == 0.0f && t.min.z - z < 130.0f) own = -kCarSpeedGuess;
        t.closingSpeed = std::max(speed - own, 0.1f);
        const float ttc = (t.min.z - z - kSkaterHalfDepth) / t.closingSpeed;
        if (ttc > _lookAhead || overlooks(t)) continue;
        out.push_back(t);
    }
}

// Seconds until the first threat that must be steered around meets the lane, infinite for a free
// lane; threats that can be jumped or ducked count as a smaller danger further off.
float Bot::laneDanger(const std::vector<Threat>& threats, float laneX, float skaterZ) const {
    float danger = kNoDanger;
    const float half = kSkaterHalfWidth + kLaneMargin;
    for (const Threat& t : threats) {
        if (t.max.x < laneX - half || t.min.x > laneX + half) continue;
        float ttc = std::max(0.0f, (t.min.z - skaterZ - kSkaterHalfDepth) / t.closingSpeed);
        if (moveFor(t) != Move::Steer) ttc += 1.0f;
        danger = std::min(danger, ttc);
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
    look(world, *skaterObject, speed);
    const std::vector<Threat>& threats = _threats;
    const double now = world.time().realTime;

    // Which lane: the one whose danger is furthest off, the nearer one on a tie; a lane two steps
    // away only if the middle one can be crossed.
    if (now >= _decisionAt) {
        _decisionAt = now + _reactionDelay;
        auto score = [&](float lane) {
            const float danger = std::min(laneDanger(threats, lane, p.z), _lookAhead + 1.0f);
            return danger - 0.1f * std::fabs(lane - p.x);
        };
        float best = _targetLane;
        float bestScore = score(_targetLane) + 0.05f;  // keeps a choice against noise
        for (float lane : kLanes) {
            if (std::fabs(lane - p.x) > 3.0f && laneDanger(threats, 0.0f, p.z) < 0.7f) continue;
            if (const float s = score(lane); s > bestScore) {
                best = lane;
                bestScore = s;
            }
        }
        _targetLane = best;
    }

    // Tilt toward the lane: the wheels' angle sets the sideways speed, forward speed × tan(angle).
    const float dx = _targetLane - p.x;
    const float wanted = std::clamp(3.0f * dx, -6.0f, 6.0f);
    float tilt = glm::degrees(std::atan2(wanted, speed)) / kDegreesPerTilt / 2.0f;
    tilt = std::clamp(tilt, -0.49f, 0.49f);  // 0.5 would read as a held button
    if (std::fabs(tilt) <= 0.1f) tilt = std::fabs(dx) > 0.15f ? std::copysign(0.11f, dx) : 0.0f;
    input.acceleration.x = tilt;

    // Jump or duck what is about to meet the skater where it rides now.
    for (const Threat& t : threats) {
        if (t.max.x < p.x - kSkaterHalfWidth || t.min.x > p.x + kSkaterHalfWidth) continue;
        const float ttc = (t.min.z - p.z - kSkaterHalfDepth) / t.closingSpeed;
        const float late = (1.0f - _skill) * 0.15f * unitHash(_seed + 2 * _runSalt + 1, t.min.z, t.min.x);
        const Move m = moveFor(t);
        if (m == Move::Jump && !skater->isJumping() && ttc >= 0.0f && ttc <= 0.3f - late) swipe(kSwipe);
        if (m == Move::Duck && !skater->isCrouching() && ttc >= 0.0f && ttc <= 0.22f - late) swipe(-kSwipe);
    }
}
