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
#include "engine/log.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/wheel.h"
#include "fork_search.h"
#include "solver/LinePlay.h"

namespace {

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

// One line of play: the search's processes each run one of these from where their parent stood.
class Line {
public:
    Line(Ride& ride, ForkSearch& search, SharedRecord& record, const SolveRequest& request, int doneFd)
        : _ride(ride), _play(ride), _search(search), _record(record), _request(request), _doneFd(doneFd) {}

    [[noreturn]] void play() {
        const long lastFrame =
            static_cast<long>(std::ceil(_request.to / std::max(_ride.skater().getMinVelocity(), 1.0f) * 60.0f)) + 600;
        if (_request.botSkill >= 0.0f) _bot.emplace(_request.botSkill, _request.seed);
        for (;;) {
            if (_ride.z() >= _request.to) passed();
            if (!_bot && _request.botSkill >= 0.0f && _ride.z() > _record.lastBotFall + kRescueLength &&
                _line.gestureFrame < 0)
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
        const int c = _search.choose(LinePlay::botKey(_play.stateKey(_line)), 2);
        if (c < 0) {
            if (_search.isOldest()) {
                _record.stretchFrom = _ride.z();
                finish(2);
            }
            ::_exit(ForkSearch::kDied);
        }
        if (c == 1) {
            _bot.reset();
            _line.choice = {};
            _line.choice.lane = std::round(_ride.x() / 2.0f) * 2.0f;
        }
    }

    void botStep() {
        engine::FrameInput input;
        _bot->play(_ride.world(), input);
        _ride.step(input);
        ++_record.frames;
    }

    void decide() {
        const Decision d = _play.decide(_line);
        if (!d.worthSearching) {
            _line.choice = d.choices.front();
            return;
        }
        const int c = _search.choose(_play.stateKey(_line), static_cast<int>(d.choices.size()));
        if (c < 0) {
            if (_search.isOldest()) {
                _record.stretchFrom = _ride.z();
                finish(2);
            }
            ::_exit(ForkSearch::kDied);
        }
        _play.take(_line, d.choices[static_cast<std::size_t>(c)]);
    }

    void step() {
        _ride.step(_play.input(_line));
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
        const std::vector<StreetThing> things = _play.thingsAround(z, kMaxThings);
        _record.thingCount = static_cast<int>(things.size());
        for (std::size_t i = 0; i < things.size(); ++i) {
            const StreetThing& t = things[i];
            SharedThing& kept = _record.things[i];
            copyName(kept.name, t.templateName);
            kept.car = t.car;
            kept.x = t.x, kept.z = t.z, kept.left = t.left, kept.right = t.right;
            kept.bottom = t.bottom, kept.top = t.top, kept.velocity = t.velocity;
        }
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
    LinePlay _play;
    ForkSearch& _search;
    SharedRecord& _record;
    const SolveRequest& _request;
    int _doneFd;
    std::optional<Bot> _bot;  // riding, unless the solver has taken over
    LineState _line;
};

// The first process of a search: builds the run and plays the first line.
[[noreturn]] void searchRoot(const SolveRequest& request, const std::filesystem::path& data, SharedRecord& record,
                             int doneFd) {
    try {
        // The game's chatter would repeat in every copy of the process.
        engine::log::setSink([](engine::LogLevel, std::string_view) {});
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
