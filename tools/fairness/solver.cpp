#include "solver.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <map>
#include <optional>

#include "bot/Bot.h"
#include "bot/LaneSteering.h"
#include "bot/RunLog.h"
#include "bot/StreetView.h"
#include "core/ObjectSpawner.h"
#include "core/Skater.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/wheel.h"
#include "fork_search.h"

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
constexpr int kMaxThings = 32;
constexpr int kBands = 4;
constexpr float kBandEdges[kBands + 1] = {0.0f, 1000.0f, 2500.0f, 5000.0f, 10000.0f};
// How far past the bot's fall the solver rides before the bot takes over again.
constexpr float kRescueLength = 30.0f;
constexpr std::size_t kNameLength = 40;

// What the processes of one search leave for the one that started it.
struct SharedThing {
    char name[kNameLength];
    bool car;
    float x, z, left, right, bottom, top, velocity;
};
struct SharedRecord {
    int outcome;  // 0 none yet, 1 passable, 2 unpassable
    float reached;
    float stretchFrom;
    std::uint64_t frames;
    std::uint64_t lineFrames;
    std::uint64_t forks;
    std::uint64_t falls;
    double cpuSeconds, wallSeconds;
    float fallZ, fallSpeed;
    bool carPhase;
    char fellOver[kNameLength];
    int thingCount;
    SharedThing things[kMaxThings];
    char message[160];
    // The bot's falls on the street, by band: the first in each band.
    float lastBotFall;
    bool botFell[kBands];
    float botFallZ[kBands];
    char botFellOver[kBands][kNameLength];
};

void copyName(char* to, const std::string& from) {
    std::strncpy(to, from.c_str(), kNameLength - 1);
    to[kNameLength - 1] = '\0';
}

std::uint64_t hashMix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}
std::uint64_t quantise(float v, float step) {
    return static_cast<std::uint64_t>(std::llround(v / step));
}

float carVelocityOf(const engine::Object& car) {
    if (const auto* c = car.getComponent<CarController>()) {
        const engine::Json v = c->type().findField("_velocity")->write(*c);
        if (v.is_number()) return v.get<float>();
    }
    return 0.0f;
}

// One line of play: the search's processes each run one of these from where their parent stood.
class Line {
public:
    Line(Ride& ride, ForkSearch& search, SharedRecord& record, const SolveRequest& request, int doneFd)
        : _ride(ride), _search(search), _record(record), _request(request), _doneFd(doneFd) {
        const Skater& s = ride.skater();
        _handling = {s.getAccelerationX() * 0.125f, s.getMaxWheelAngle(), s.getMinVelocity()};
        std::vector<engine::Wheel*> wheels;
        ride.skaterObject().getComponentsInChildren(wheels);
        _wheel = wheels.empty() ? nullptr : wheels.front();
    }

    [[noreturn]] void play() {
        const long lastFrame =
            static_cast<long>(std::ceil(_request.to / std::max(_handling.minVelocity, 1.0f) * 60.0f)) + 600;
        if (_request.botSkill >= 0.0f) _bot.emplace(_request.botSkill, _request.seed);
        for (;;) {
            if (_ride.z() >= _request.to) passed();
            if (!_bot && _request.botSkill >= 0.0f && _ride.z() > _record.lastBotFall + kRescueLength &&
                _gestureFrame < 0)
                _bot.emplace(_request.botSkill, _request.seed);
            if ((_ride.frame() - 1) % _request.decisionFrames == 0) _bot ? checkpoint() : decide();
            _bot ? botStep() : step();
            if (_ride.skater().isDown()) fell();
            if (_ride.frame() > lastFrame) {
                std::snprintf(_record.message, sizeof _record.message, "the skater stopped short of %g", _request.to);
                finish(0);
            }
        }
    }

private:
    // While the bot rides, every decision point is a saved state from which the solver may take
    // over should the bot fall soon after.
    void checkpoint() {
        const int c = _search.choose(hashMix(stateKey(), 0xB07), 2);
        if (c < 0) {
            if (_search.isOldest()) {
                _record.stretchFrom = _ride.z();
                finish(2);
            }
            ::_exit(ForkSearch::kDied);
        }
        if (c == 1) {
            _bot.reset();
            _choice = {};
            _choice.lane = std::round(_ride.x() / 2.0f) * 2.0f;
        }
    }

    void botStep() {
        engine::FrameInput input;
        _bot->play(_ride.world(), input);
        _ride.step(input);
        ++_record.frames;
    }

    void decide() {
        const std::vector<SeenBox> boxes = seeStreet(_ride.world(), _ride.z() - 1.0f, _ride.z() + 200.0f);
        float clearFor = 0.0f;
        const std::vector<Choice> choices = choicesFor(boxes, clearFor);
        // With nothing near on the way the first choice takes, the others are not worth a saved state.
        if (clearFor >= kClearEnough) {
            _choice = choices.front();
            return;
        }
        const int c = _search.choose(stateKey(), static_cast<int>(choices.size()));
        if (c < 0) {
            if (_search.isOldest()) {
                _record.stretchFrom = _ride.z();
                finish(2);
            }
            ::_exit(ForkSearch::kDied);
        }
        _choice = choices[static_cast<std::size_t>(c)];
        _gestureFrame = _choice.gesture != 0 ? _ride.frame() : -1;
    }

    // The choices worth trying, best first; `clearFor` is how long the first one's way stays free.
    std::vector<Choice> choicesFor(const std::vector<SeenBox>& boxes, float& clearFor) const {
        const float z = _ride.z();
        const float speed = std::max(_ride.forwardSpeed(), 1.0f);
        const float carSpeed = carSpeedAt(z);
        const Skater& s = _ride.skater();
        // A jump or a duck is worth trying only when it would be under way as a box to pass arrives.
        bool jumpNow = false, duckNow = false;
        for (const SeenBox& b : boxes) {
            const float t = secondsUntil(b, z, speed, carSpeed);
            jumpNow |= passageFor(b) == Passage::Jump && t >= kJumpWindow[0] && t <= kJumpWindow[1];
            duckNow |= passageFor(b) == Passage::Duck && t >= kDuckWindow[0] && t <= kDuckWindow[1];
        }
        const float limit = _handling.maxWheelAngle / ((speed - _handling.minVelocity) * 0.05f + 1.0f);
        const float sidewaysTop =
            std::max(speed * std::tan(std::min(limit, 2.0f * _handling.degreesPerAxis) * 0.01745f), 0.5f);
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
                const float sweepLow = std::min(lane, _ride.x()) - kSkaterHalfWidth - kLaneMargin;
                const float sweepHigh = std::max(lane, _ride.x()) + kSkaterHalfWidth + kLaneMargin;
                float danger = kHorizon;
                for (const SeenBox& b : boxes) {
                    const bool inLane = !(b.max.x < lane - kSkaterHalfWidth - kLaneMargin ||
                                          b.min.x > lane + kSkaterHalfWidth + kLaneMargin);
                    const bool onTheWay = !(b.max.x < sweepLow || b.min.x > sweepHigh);
                    if (!inLane && !onTheWay) continue;
                    const Passage p = passageFor(b);
                    const float t = secondsUntil(b, z, speed, carSpeed);
                    if (!inLane && t > reach) continue;
                    if (p == Passage::Jump && (g > 0 || s.isJumping()) && t <= kJumpWindow[1]) continue;
                    if (p == Passage::Duck && (g < 0 || s.isCrouching()) && t <= kDuckWindow[1]) continue;
                    // A box to jump or duck later is a lesser danger than a wall.
                    danger = std::min(danger, p == Passage::Steer ? t : t + 1.0f);
                }
                const float score = danger - 0.1f * std::fabs(lane - _ride.x()) - (g != 0 ? 0.05f : 0.0f) +
                                    (lane == _choice.lane ? 0.01f : 0.0f);
                scored.push_back({{lane, g}, score, danger});
            }
        std::stable_sort(scored.begin(), scored.end(),
                         [](const Scored& a, const Scored& b) { return a.score > b.score; });
        std::vector<Choice> out;
        for (const Scored& s2 : scored) out.push_back(s2.choice);
        clearFor = gestures.size() > 1 ? 0.0f : scored.front().danger;
        return out;
    }

    // The skater's state and the street's, as far as they decide what can happen next.
    std::uint64_t stateKey() const {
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
        const long sinceGesture = _lastGestureFrame < 0 ? 99 : std::min(99L, _ride.frame() - _lastGestureFrame);
        h = hashMix(h, static_cast<std::uint64_t>(sinceGesture * 3 + (_lastGesture + 1)));
        engine::Random next = _ride.world().random();  // a copy: the game's own stays where it is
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

    void step() {
        engine::FrameInput input;
        input.acceleration.x = tiltToward(_handling, _steering, _choice.lane, _ride.x(), _ride.forwardSpeed());
        if (_gestureFrame >= 0) {
            const engine::Vec2 screen = _ride.world().input().screenSize();
            const engine::Vec2 start{screen.x * 0.5f, screen.y * 0.4f};
            const engine::Vec2 end = start + engine::Vec2(0.0f, kSwipe * static_cast<float>(_choice.gesture));
            const long at = _ride.frame() - _gestureFrame;
            if (at == 0) input.touches.push_back({0, engine::TouchPhase::Began, start, {0.0f, 0.0f}});
            if (at == 1) input.touches.push_back({0, engine::TouchPhase::Moved, end, end - start});
            if (at >= 2) {
                input.touches.push_back({0, engine::TouchPhase::Ended, end, {0.0f, 0.0f}});
                _lastGestureFrame = _gestureFrame;
                _lastGesture = _choice.gesture;
                _gestureFrame = -1;
            }
        }
        _ride.step(input);
        ++_record.frames;
    }

    [[noreturn]] void fell() {
        const float z = _ride.z();
        if (_bot) {
            _record.lastBotFall = std::max(_record.lastBotFall, z);
            for (int b = 0; b < kBands; ++b)
                if (z >= kBandEdges[b] && z < kBandEdges[b + 1] && !_record.botFell[b]) {
                    _record.botFell[b] = true;
                    _record.botFallZ[b] = z;
                    copyName(_record.botFellOver[b], _ride.fellOver());
                }
        }
        ++_record.falls;
        _record.reached = std::max(_record.reached, z);
        if (z > _record.fallZ) {
            _record.fallZ = z;
            _record.fallSpeed = calcSpeed();
            copyName(_record.fellOver, _ride.fellOver());
            const ObjectSpawner* spawner = _ride.world().findObjectOfType<ObjectSpawner>();
            _record.carPhase = spawner && spawner->getSpawnCars();
            keepThingsAround(z);
        }
        ::_exit(ForkSearch::kDied);
    }

    float calcSpeed() const { return _ride.skater().calcVelocity(_ride.z()); }

    void keepThingsAround(float z) {
        std::map<const engine::Object*, SharedThing> things;
        for (const SeenBox& b : seeStreet(_ride.world(), z - 40.0f, z + 25.0f)) {
            auto [it, fresh] = things.try_emplace(b.owner);
            SharedThing& t = it->second;
            if (fresh) {
                copyName(t.name, templateNameOf(*b.owner));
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
        std::vector<SharedThing> sorted;
        for (const auto& [owner, t] : things) sorted.push_back(t);
        std::sort(sorted.begin(), sorted.end(), [](const SharedThing& a, const SharedThing& b) { return a.z < b.z; });
        _record.thingCount = std::min(static_cast<int>(sorted.size()), kMaxThings);
        std::copy_n(sorted.begin(), _record.thingCount, _record.things);
    }

    [[noreturn]] void passed() {
        _record.reached = std::max(_record.reached, _ride.z());
        _record.lineFrames = static_cast<std::uint64_t>(_ride.frame());
        if (!_request.inputFile.empty() && !_ride.writeInput(_request.inputFile))
            std::snprintf(_record.message, sizeof _record.message, "cannot write %s", _request.inputFile.c_str());
        finish(1);
    }

    [[noreturn]] void finish(int outcome) {
        _record.outcome = outcome;
        _record.forks = _search.forks();
        const char done = 1;
        [[maybe_unused]] const ssize_t n = ::write(_doneFd, &done, 1);
        // The search ends here, all of it at once: the paused process above this one would otherwise
        // go on to its next choice until the collector's signal arrives, and on a busy machine that
        // line could reach the end too and write the input file again while the caller reads it.
        ::kill(0, SIGKILL);
        ::_exit(0);
    }

    Ride& _ride;
    ForkSearch& _search;
    SharedRecord& _record;
    const SolveRequest& _request;
    int _doneFd;
    SkaterHandling _handling;
    LaneSteering _steering;
    const engine::Wheel* _wheel = nullptr;
    std::optional<Bot> _bot;  // riding, unless the solver has taken over
    Choice _choice;
    long _gestureFrame = -1;
    long _lastGestureFrame = -1;
    int _lastGesture = 0;
};

// The first process of a search: builds the run and plays the first line.
[[noreturn]] void searchRoot(const SolveRequest& request, const std::filesystem::path& data, SharedRecord& record,
                             int doneFd) {
    try {
        ForkSearch search(request.window, request.visitedSlots);
        Ride ride({request.assetsDir, data, request.seed, request.placements});
        Line line(ride, search, record, request, doneFd);
        line.play();
    } catch (const std::exception& e) {
        std::snprintf(record.message, sizeof record.message, "%s", e.what());
    }
    ::_exit(1);
}

double childCpuSeconds() {
    rusage use{};
    ::getrusage(RUSAGE_CHILDREN, &use);
    return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
}

// The process that owns one search: every process of it ends up as its child, and it ends them all
// once one has given the verdict.
// The search's process group, for the collector's signal handler.
volatile pid_t g_searchGroup = 0;

// When the program that asked for the search goes (or is interrupted), the search goes with it.
void endSearch(int) {
    if (g_searchGroup > 0) ::kill(-g_searchGroup, SIGKILL);
    ::_exit(1);
}

[[noreturn]] void collect(const SolveRequest& request, SharedRecord& record, pid_t asker) {
    const auto started = std::chrono::steady_clock::now();
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    std::signal(SIGTERM, endSearch);
    std::signal(SIGINT, endSearch);
    std::signal(SIGHUP, endSearch);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != asker) ::_exit(1);
    std::string pattern = (std::filesystem::temp_directory_path() / "tarmiro-fairness-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    if (!made) {
        std::snprintf(record.message, sizeof record.message, "cannot make a data folder");
        ::_exit(1);
    }
    const std::filesystem::path data = made;
    int done[2];
    if (::pipe(done) != 0) ::_exit(1);
    const pid_t root = ::fork();
    if (root == 0) {
        ::close(done[0]);
        ::setpgid(0, 0);
        searchRoot(request, data, record, done[1]);
    }
    ::setpgid(root, root);
    g_searchGroup = root;
    ::close(done[1]);
    // Paused processes that the window ends become this one's children: reaped as they go.
    for (;;) {
        pollfd p{done[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, 100);
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        if (ready > 0) break;  // a verdict, or every process of the search is gone
    }
    ::kill(-root, SIGKILL);
    while (::waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    record.cpuSeconds = childCpuSeconds();
    record.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ::_exit(0);
}

}  // namespace

SolveJob::SolveJob(const SolveRequest& request) : _request(request) {
    void* p = ::mmap(nullptr, sizeof(SharedRecord), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return;
    _record = p;
    auto& record = *static_cast<SharedRecord*>(p);
    std::memset(&record, 0, sizeof record);
    record.fallZ = -1.0f;
    record.lastBotFall = -1e9f;
    const pid_t asker = ::getpid();
    _pid = ::fork();
    if (_pid == 0) collect(_request, record, asker);
}

SolveJob::~SolveJob() {
    if (_record) ::munmap(_record, sizeof(SharedRecord));
}

Verdict SolveJob::verdict() const {
    Verdict v;
    v.seed = _request.seed;
    v.to = _request.to;
    if (!_record || _pid < 0) {
        v.failed = true;
        v.message = "cannot start the search";
        return v;
    }
    const auto& r = *static_cast<const SharedRecord*>(_record);
    v.passable = r.outcome == 1;
    v.failed = r.outcome == 0;
    v.message = r.message;
    if (v.failed && v.message.empty()) v.message = "the search ended without a verdict";
    v.reached = r.reached;
    v.frames = r.frames;
    v.forks = r.forks;
    v.lineFrames = r.lineFrames;
    v.falls = r.falls;
    v.cpuSeconds = r.cpuSeconds;
    v.wallSeconds = r.wallSeconds;
    if (_request.botSkill >= 0.0f)
        for (int b = 0; b < kBands && kBandEdges[b] < _request.to; ++b)
            v.bot.push_back({kBandEdges[b], kBandEdges[b + 1], r.botFell[b], r.botFallZ[b], r.botFellOver[b]});
    if (r.outcome == 2) {
        v.stretchFrom = r.stretchFrom;
        v.stretchTo = r.fallZ;
        v.speed = r.fallSpeed;
        v.carPhase = r.carPhase;
        v.fellOver = r.fellOver;
        for (int i = 0; i < r.thingCount; ++i) {
            const SharedThing& t = r.things[i];
            v.around.push_back({t.name, t.car, t.x, t.z, t.left, t.right, t.bottom, t.top, t.velocity});
        }
    }
    return v;
}

Verdict solve(const SolveRequest& request) {
    SolveJob job(request);
    if (job.pid() > 0)
        while (::waitpid(job.pid(), nullptr, 0) < 0 && errno == EINTR) {
        }
    return job.verdict();
}
