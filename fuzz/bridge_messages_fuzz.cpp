// The bridge's incoming messages: any handler name and argument, through the bindings' callable and
// through message delivery to the bridge's object, reach the game without fault, and every closed-result
// handler with an argument answers its listeners exactly once.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/world.h"
#include "platform/IQBListener.h"
#include "platform/QbAds.h"
#include "quiet_log.h"
#include "register_types.h"

namespace {

struct Counting : IQBListener {
    void OnAdClose(Placements, bool) override { ++heard; }
    long heard = 0;
};

constexpr const char* kHandlers[] = {"onInitializationComplete",    "onAdLoadClosedResult", "onAdWinClosedResult",
                                     "onAdLoseClosedResult",        "onAdExitClosedResult", "onAdRewardedClosedResult",
                                     "onAdInterstitialClosedResult"};

// The game from its start-up scene on, made once: the bridge, its listeners and the launch.
struct Game {
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("tarmiro-fuzz-bridge-" + std::to_string(::getpid()));
    engine::World world{engine::WorldConfig{TARMIRO_ASSETS_DIR, data, 1}};
    Counting listener;
    Game() {
        registerGameTypes(world.types());
        world.loadSceneNow(world.assets().build().scenes.front());
        QbAds::GetInstance()->AddListener(&listener);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Game game;
    QbAds* ads = QbAds::GetInstance();
    if (!ads || size == 0) return 0;
    // First byte: a known handler (or, above their count, the rest's first line as a name of its own);
    // second byte: whether an argument comes; the rest: the argument.
    std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string handler;
    const std::size_t known = sizeof kHandlers / sizeof *kHandlers;
    if (data[0] < known) {
        handler = kHandlers[data[0]];
    } else {
        const auto newline = rest.find('\n');
        handler = rest.substr(0, newline);
        rest = newline == std::string::npos ? std::string() : rest.substr(newline + 1);
    }
    const bool withArgument = rest.empty() || (rest[0] & 1);
    const std::optional<std::string> argument =
        withArgument ? std::optional<std::string>(rest.empty() ? rest : rest.substr(1)) : std::nullopt;
    const bool answers = argument && handler != kHandlers[0] && data[0] < known;

    const long before = game.listener.heard;
    ads->CallbackListener(handler, argument);
    if (answers && game.listener.heard != before + 1) std::abort();
    game.world.sendMessage(ads->object().name(), handler, argument);
    game.world.step(1.0f / 60.0f);
    return 0;
}
