/*
 * Plays one line of the solver's search on a ride it refers to but does not own. At a decision
 * point decide() rates each lane and gesture by how soon a box would be met, and stateKey()
 * condenses the moment into a hash by which lines that have come together are recognised. take()
 * then fixes a choice in the LineState, and input() turns it into tilt and a swipe, frame by
 * frame. Progress of the swipe lives in the LineState, so a caller can save it and go back to it.
 */
#include "solver/LinePlay.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "bot/RunLog.h"
#include "bot/StreetView.h"
#include "core/ObjectSpawner.h"
#include "core/Skater.h"
#include "engine/object.h"
#include "engine/portable_math.h"
#include "engine/random.h"
#include "engine/wheel.h"

namespace {

constexpr float kLanes[] = {-2.0f, 0.0f, 2.0f};
constexpr float kSkaterHalfWidth = 0.3f;
constexpr float kLaneMargin = 0.1f;
constexpr float kHorizon = 3.0f;      // seconds ahead that the order of the choices looks at
constexpr float kClearEnough = 2.0f;  // seconds of free way ahead that need no other choice
// Seconds before a box arrives within which a jump, or a duck, started now carries the skater past
// it: the jump clears 0.6 units from 0.07 to 0.73 s after take-off, the duck is low from 0.06 to 0.78 s.
constexpr float kJumpWindow[] = {0.08f, 0.66f};
constexpr float kDuckWindow[] = {0.06f, 0.7f};
constexpr float kSwipe = 80.0f;  // pixels, well past the 50 that make a gesture

// The result depends on the order of the values, so fields must be mixed in one fixed order.
std::uint64_t hashMix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}
// Rounds to the nearest step: with a step of 0.2, 0.29 gives 1 and 0.31 gives 2. Negative results
// wrap to large unsigned values and stay distinct.
std::uint64_t quantise(float v, float step) {
    return static_cast<std::uint64_t>(std::llround(v / step));
}

// Reads the velocity through reflection, so the name here must match the one CarController
// reflects. Without a controller or a numeric value it is 0.
float carVelocityOf(const engine::Object& car) {
    if (const auto* c = car.getComponent<CarController>()) {
        const engine::Json v = c->type().findField("_velocity")->write(*c);
        if (v.is_number()) return v.get<float>();
    }
    return 0.0f;
}

}  // namespace

// The ride must outlive this object, which keeps a reference to it and a pointer to the first
// wheel found under the skater.
LinePlay::LinePlay(Ride& ride) : _ride(ride) {
    const Skater& s = ride.skater();
    _handling = {s.getAccelerationX() * 0.125f, s.getMaxWheelAngle(), s.getMinVelocity()};
    std::vector<engine::Wheel*> wheels;
    ride.skaterObject().getComponentsInChildren(wheels);
    _wheel = wheels.empty() ? nullptr : wheels.front();
}

// Depth goes into the key, so the same state at another depth counts as new. Setting the lowest
// bit rules out 0.
std::uint64_t LinePlay::visitedKey(std::uint64_t state, int depth) {
    auto mix = [](std::uint64_t x) {
        x ^= x >> 30;
        x *= 0xBF58476D1CE4E5B9ull;
        x ^= x >> 27;
        x *= 0x94D049BB133111EBull;
        x ^= x >> 31;
        return x;
    };
    return mix(state ^ mix(static_cast<std::uint64_t>(depth) + 0x51ED)) | 1;
}

std::uint64_t LinePlay::botKey(std::uint64_t key) {
    return hashMix(key, 0xB07);
}

// Tries every lane with every gesture possible now, scores each pair by its nearest danger and
// returns them sorted.
Decision LinePlay::decide(const LineState& line) const {
    const std::vector<SeenBox> boxes = seeStreet(_ride.world(), _ride.z() - 1.0f, _ride.z() + 200.0f);
    const float z = _ride.z();
    const float speed = std::max(_ride.forwardSpeed(), 1.0f);
    const float carSpeed = carSpeedAt(z);
    const Skater& s = _ride.skater();
    // A jump or a duck is worth trying only when it would be under way as a box to pass arrives.
    bool jumpNow = false, duckNow = false;
    // Boxes in all lanes count here: one to jump that arrives in 0.4 s allows a jump, one at 0.7 s
    // does not yet.
    for (const SeenBox& b : boxes) {
        const float t = secondsUntil(b, z, speed, carSpeed);
        jumpNow |= passageFor(b) == Passage::Jump && t >= kJumpWindow[0] && t <= kJumpWindow[1];
        duckNow |= passageFor(b) == Passage::Duck && t >= kDuckWindow[0] && t <= kDuckWindow[1];
    }
    // The wheel limit shrinks with speed: at the minimum velocity it is the full angle, at 20
    // above it half.
    const float limit = _handling.maxWheelAngle / ((speed - _handling.minVelocity) * 0.05f + 1.0f);
    // The estimated top sideways speed; 0.01745 turns degrees into radians. The floor of 0.5 keeps
    // the division for reach finite.
    const float sidewaysTop =
        std::max(speed * engine::portable::tan(std::min(limit, 2.0f * _handling.degreesPerAxis) * 0.01745f), 0.5f);
    // Riding on without a gesture is always offered, so there are at least three choices, one per
    // lane.
    std::vector<int> gestures{0};
    if (jumpNow && !s.isJumping()) gestures.push_back(1);
    if (duckNow && !s.isCrouching() && s.jumpTimer() <= kRideStep) gestures.push_back(-1);

    struct Scored {
        Choice choice;
        float score;
        float danger;
    };
    std::vector<Scored> scored;
    for (float lane : kLanes)
        for (int g : gestures) {
            // The skater sweeps across everything between where it is and the lane on its way there.
            const float reach = std::fabs(lane - _ride.x()) / sidewaysTop + 0.15f;
            // From x = 0 to the lane at 2 the sweep covers -0.4 to 2.4.
            const float sweepLow = std::min(lane, _ride.x()) - kSkaterHalfWidth - kLaneMargin;
            const float sweepHigh = std::max(lane, _ride.x()) + kSkaterHalfWidth + kLaneMargin;
            // Starting at the horizon means that boxes more than 3 s away do not lower the rating.
            float danger = kHorizon;
            for (const SeenBox& b : boxes) {
                const bool inLane = !(b.max.x < lane - kSkaterHalfWidth - kLaneMargin ||
                                      b.min.x > lane + kSkaterHalfWidth + kLaneMargin);
                const bool onTheWay = !(b.max.x < sweepLow || b.min.x > sweepHigh);
                if (!inLane && !onTheWay) continue;
                const Passage p = passageFor(b);
                const float t = secondsUntil(b, z, speed, carSpeed);
                // A box beside the target lane matters only until the skater has moved past: 2
                // units at 4 units per second give a reach of 0.65 s.
                if (!inLane && t > reach) continue;
                // A jump, chosen now or already under way, excuses only boxes arriving within its
                // window; later ones still count.
                if (p == Passage::Jump && (g > 0 || s.isJumping()) && t <= kJumpWindow[1]) continue;
                if (p == Passage::Duck && (g < 0 || s.isCrouching()) && t <= kDuckWindow[1]) continue;
                // A box to jump or duck later is a lesser danger than a wall.
                danger = std::min(danger, p == Passage::Steer ? t : t + 1.0f);
            }
            // Changing lane and gesturing cost a little, and keeping the current lane breaks near
            // ties. Moving 2 units with a jump and no danger scores 3 - 0.2 - 0.05 = 2.75.
            const float score = danger - 0.1f * std::fabs(lane - _ride.x()) - (g != 0 ? 0.05f : 0.0f) +
                                (lane == line.choice.lane ? 0.01f : 0.0f);
            scored.push_back({{lane, g}, score, danger});
        }
    // Equal scores keep the order of the loops, so the same state gives the same order of choices.
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) { return a.score > b.score; });
    Decision out;
    for (const Scored& s2 : scored) out.choices.push_back(s2.choice);
    // When a jump or duck is possible the point is always worth searching; otherwise only if the
    // best choice meets danger within 2 s.
    const float clearFor = gestures.size() > 1 ? 0.0f : scored.front().danger;
    out.worthSearching = clearFor < kClearEnough;
    return out;
}

// The frame number is part of the key, so only lines at the same frame can merge.
std::uint64_t LinePlay::stateKey(const LineState& line) const {
    const Skater& s = _ride.skater();
    std::uint64_t h = hashMix(0, static_cast<std::uint64_t>(_ride.frame()));
    // Coarse enough that lines which come together in the same lane merge.
    h = hashMix(h, quantise(_ride.x(), 0.2f));
    h = hashMix(h, quantise(_ride.sidewaysSpeed(), 0.5f));
    h = hashMix(h, quantise(_wheel ? _wheel->steerAngle() : 0.0f, 1.0f));
    h = hashMix(h, (s.isJumping() ? 1u : 0u) | (s.isCrouching() ? 2u : 0u));
    h = hashMix(h, quantise(s.jumpTimer(), 0.05f));
    const engine::Vec3 c = s.getColliderPosition();
    h = hashMix(h, quantise(c.x - _ride.x(), 0.1f));
    h = hashMix(h, quantise(c.y, 0.1f));
    // Frames since the last swipe began, capped at 99, which also stands for none. Times 3 leaves
    // room for the gesture: 12 frames after a jump gives 38, after a duck 36.
    const long sinceGesture = line.lastGestureFrame < 0 ? 99 : std::min(99L, _ride.frame() - line.lastGestureFrame);
    h = hashMix(h, static_cast<std::uint64_t>(sinceGesture * 3 + (line.lastGesture + 1)));
    engine::Random next = _ride.world().random();  // a copy: the game's own stays where it is
    // Two draws stand for the generator's state, so lines that face different random events are
    // kept apart.
    h = hashMix(h, next.next());
    h = hashMix(h, next.next());
    if (const engine::Object* obstacles = _ride.world().find("Obstacles"))
        for (const engine::Object* o : obstacles->children()) {
            h = hashMix(h, std::hash<std::string>{}(o->name()));
            h = hashMix(h, quantise(o->position().x, 0.05f));
            h = hashMix(h, quantise(o->position().z, 0.05f));
        }
    return h;
}

// A choice without a gesture also drops a swipe still under way.
void LinePlay::take(LineState& line, const Choice& choice) const {
    line.choice = choice;
    line.gestureFrame = choice.gesture != 0 ? _ride.frame() : -1;
}

// Tilt is sent every frame, while a swipe spreads over three: begun at frame 120, it moves at 121
// and ends at 122. A jump swipes toward larger y, a duck toward smaller.
engine::FrameInput LinePlay::input(LineState& line) const {
    engine::FrameInput input;
    input.acceleration.x = tiltToward(_handling, _steering, line.choice.lane, _ride.x(), _ride.forwardSpeed());
    if (line.gestureFrame >= 0) {
        const engine::Vec2 screen = _ride.world().input().screenSize();
        const engine::Vec2 start{screen.x * 0.5f, screen.y * 0.4f};
        const engine::Vec2 end = start + engine::Vec2(0.0f, kSwipe * static_cast<float>(line.choice.gesture));
        const long at = _ride.frame() - line.gestureFrame;
        if (at == 0) input.touches.push_back({0, engine::TouchPhase::Began, start, {0.0f, 0.0f}});
        if (at == 1) input.touches.push_back({0, engine::TouchPhase::Moved, end, end - start});
        if (at >= 2) {
            input.touches.push_back({0, engine::TouchPhase::Ended, end, {0.0f, 0.0f}});
            // Records the frame the swipe began, not the one it ended, which is what stateKey()
            // counts from.
            line.lastGestureFrame = line.gestureFrame;
            line.lastGesture = line.choice.gesture;
            line.gestureFrame = -1;
        }
    }
    return input;
}

std::vector<StreetThing> LinePlay::thingsAround(float z, std::size_t most) const {
    std::map<const engine::Object*, StreetThing> things;
    for (const SeenBox& b : seeStreet(_ride.world(), z - 40.0f, z + 25.0f)) {
        // An object may have several boxes: the first fills in its identity and position, and the
        // others only widen its extents.
        auto [it, fresh] = things.try_emplace(b.owner);
        StreetThing& t = it->second;
        if (fresh) {
            t.templateName = templateNameOf(*b.owner);
            t.car = b.car;
            t.x = b.owner->position().x;
            t.z = b.owner->position().z;
            t.left = b.min.x, t.right = b.max.x, t.bottom = b.min.y, t.top = b.max.y;
            t.velocity = b.car ? carVelocityOf(*b.owner) : b.velocityZ;
        }
        t.left = std::min(t.left, b.min.x);
        t.right = std::max(t.right, b.max.x);
        t.bottom = std::min(t.bottom, b.min.y);
        t.top = std::max(t.top, b.max.y);
    }
    std::vector<StreetThing> sorted;
    for (const auto& [owner, t] : things) sorted.push_back(t);
    // The map is ordered by address, so sorting by z is what gives the order along the street. The
    // cut below then drops the things farthest along.
    std::sort(sorted.begin(), sorted.end(), [](const StreetThing& a, const StreetThing& b) { return a.z < b.z; });
    if (sorted.size() > most) sorted.resize(most);
    return sorted;
}
