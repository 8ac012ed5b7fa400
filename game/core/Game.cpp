#include "core/Game.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/CameraController.h"
#include "core/CoinSpawner.h"
#include "core/Common.h"
#include "core/MusicManager.h"
#include "core/ObjectSpawner.h"
#include "core/PowerUpsSpawner.h"
#include "core/Skater.h"
#include "core/SoundManager.h"
#include "core/StreetSpawner.h"
#include "core/TemplatesList.h"
#include "daily/DailyStreet.h"
#include "engine/files.h"
#include "engine/input_playback.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/session.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "market/Configuration.h"
#include "market/RunCredit.h"
#include "market/Store.h"
#include "market/StoredValue.h"
#include "platform/GameServicesManager.h"
#include "platform/QbAds.h"

engine::SingletonSlot<Game> Game::_instance;

void Game::reflect(engine::TypeBuilder& t) {
    t.field("_objectSpawner", &Game::_objectSpawner);
    t.field("_streetSpawner", &Game::_streetSpawner);
    t.field("_coinSpawner", &Game::_coinSpawner);
    t.field("_powerUpsSpawner", &Game::_powerUpsSpawner);
    t.field("StreetWidth", &Game::StreetWidth);
    t.field("_imanMaxTime", &Game::_imanMaxTime);
    t.field("_imanLevelIncrement", &Game::_imanLevelIncrement);
    t.field("_multiplierLevelIncrement", &Game::_multiplierLevelIncrement);
    t.field("_soundmanager", &Game::_soundmanager);
    t.field("_continueCoinsFactor", &Game::_continueCoinsFactor);
    t.field("_multiplier", &Game::_multiplier);
    t.field("_imanTimer", &Game::_imanTimer);
    t.field("_gameOverTimer", &Game::_gameOverTimer);
    t.field("_gameOver", &Game::_gameOver);
    t.field("_coinsCount", &Game::_coinsCount);
    t.field("_continuesUsedCoins", &Game::_continuesUsedCoins);
    t.field("_coinsStore", &Game::_coinsStore);
}

Game* Game::Instance() {
    return _instance.get();
}

SoundManager* Game::getSoundManager() const {
    return _soundmanager.get();
}

TemplatesList* Game::getTemplates() const {
    return _templates.get();
}

void Game::onCreate() {
    if (!engine::claimSingleton(_instance, this)) {
        world().destroy(&object());
        return;
    }
    // A daily attempt's street is the day's seed's alone, whatever the world drew before, and its
    // recording starts with the scene's first frame: in the game as in a replay, all that follows
    // the scene's making is the same.
    Daily::DailyStreet& daily = Daily::DailyStreet::of(world());
    _dailySeed = daily.takeAskedAttempt();
    if (!_dailySeed) return;
    world().reseedRandom(*_dailySeed);
    // A watch starts where its attempt started and takes the attempt's input in the player's place
    // from the same first frame, so it rides the same line to the same crash.
    if (std::unique_ptr<engine::InputPlayback> watched = daily.takeAskedWatch()) {
        _watching = true;
        world().startInputPlayback(std::move(watched));
        return;
    }
    world().startInputRecording();
}

void Game::onDestroy() {
    if (_instance.get() != this) return;
    // A daily attempt left before its crash (for the main menu, or the game closed) is no attempt:
    // its recording goes with it.
    if (_dailySeed && world().recordingInput()) world().takeInputRecording();
    // A watch left before its end gives the player's input back.
    if (_watching) {
        world().stopInputPlayback();
        world().setStepsPerPicture(1);
    }
    // A run left in the middle (the window closed, the game ended) keeps what it earned.
    keepRunCredit();
    if (QbAds* ads = QbAds::GetInstance()) ads->RemoveListener(this);
    engine::releaseSingleton(_instance, this);
}

void Game::onStart() {
    if (_instance.get() != this) return;
    engine::Object* catalogueObject = world().find("TemplatesList");
    TemplatesList* catalogue = catalogueObject ? catalogueObject->getComponent<TemplatesList>() : nullptr;
    if (!catalogue) {
        engine::log::error("Game: no TemplatesList in the scene; the run cannot be built");
        return;
    }
    if (const auto hud = catalogue->getGui("GuiHud"); !hud.empty()) _GuiHud = world().instantiate(hud);
    _templates = catalogue;
    _riddenSkater = chosenSkater(*catalogue);
    _skater = world().instantiate(catalogue->getSkater(_riddenSkater));
    if (!_skater) {
        engine::log::error("Game: no skater template for the chosen skater; the run cannot start");
        return;
    }
    if (engine::Object* camera = world().find("Main Camera"))
        if (auto* controller = camera->getComponent<CameraController>()) controller->init(_skater.get(), StreetWidth);
    if (engine::Object* music = world().find("MusicManager"))
        if (auto* player = music->getComponent<MusicManager>()) player->setInGameMusic();
    loadUpgrades();
    reset(false);
    if (QbAds* ads = QbAds::GetInstance()) ads->AddListener(this);
}

eSkaterType Game::chosenSkater(const TemplatesList& catalogue) const {
    // A replayed daily attempt rides the skater it was ridden with, not the one this save chose.
    const std::optional<Daily::Rider>& rider = replayRider();
    const eSkaterType stored =
        rider ? static_cast<eSkaterType>(rider->skater) : Configuration::Instance().getSkaterType();
    if (!catalogue.getSkater(stored).empty()) return stored;
    // A damaged preferences store must not leave a run without a skater and the player without a game.
    engine::log::warning("Game: the " + std::string(rider ? "recorded" : "stored") + " skater type " +
                         std::to_string(static_cast<std::int32_t>(stored)) + " has no skater; riding skater 0");
    return eSkaterType::skater0;
}

void Game::loadUpgrades() {
    if (const std::optional<Daily::Rider>& rider = replayRider()) {
        _multiplierLevel = rider->multiplierLevel;
        _imanlevel = rider->magnetLevel;
        return;
    }
    Market::Store* store = Market::Store::Instance();
    if (!store) return;
    if (auto* t = store->FindPowerUpUpgradeTicket("multiplicador")) _multiplierLevel = t->Level();
    if (auto* t = store->FindPowerUpUpgradeTicket("iman")) _imanlevel = t->Level();
}

const std::optional<Daily::Rider>& Game::replayRider() const {
    static const std::optional<Daily::Rider> none;
    return _dailySeed ? Daily::DailyStreet::of(world()).replayRider() : none;
}

void Game::reset() {
    // Every daily attempt starts as the first did, from the scene's loading: its recording then
    // replays from a fresh start anywhere.
    if (_dailySeed && Daily::DailyStreet::of(world()).startAttempt()) return;
    reset(false);
}

void Game::reset(bool pContinue) {
    _gameOverTimer = 0.0f;
    _gameOver = false;
    _waitingLose = false;
    _newBest = false;
    Skater* skater = _skater ? _skater->getComponent<Skater>() : nullptr;
    if (RunListener* listener = runListener()) {
        if (pContinue)
            listener->onContinued();
        else
            listener->onRunStarted();
    }
    if (pContinue) {
        if (skater) skater->reset(_skater->position().z);
        if (auto* spawner = _objectSpawner.get()) spawner->deleteFrontObstacles();
    } else {
        if (skater) skater->reset(0.0f);
        _imanTimer = 0.0f;
        _coinsCount = 0;
        _continuesUsedCoins = 0;
        _multiplier = _multiplierLevel * _multiplierLevelIncrement + 1;
        _imanTimePerPickup = _imanMaxTime + _imanLevelIncrement * static_cast<float>(_imanlevel);
        Market::Store* store = Market::Store::Instance();
        _coinsStore = store && store->FindCoin()
                          ? Market::StoredValue::toWhole(store->FindCoin()->Stock(), 0,
                                                         std::numeric_limits<std::int32_t>::max(), "the coin stock")
                          : 0;
        _runOpen = true;
        _runCreditKept = false;
        _stockAtRunStart = store && store->FindCoin() ? store->FindCoin()->Stock() : 0.0f;
        if (auto* s = _streetSpawner.get()) s->reset();
        if (auto* s = _coinSpawner.get()) s->reset();
        if (auto* s = _powerUpsSpawner.get()) s->reset();
        if (auto* s = _objectSpawner.get()) s->reset();
    }
    setInGame(false);
    Configuration::Instance().setInGame();
}

void Game::showHud(bool shown) {
    if (engine::Object* hud = _GuiHud.get()) hud->setActive(shown);
}

void Game::setInGame() {
    world().setTimeScale(1.0f);
    showHud(true);
    if (QbAds* ads = QbAds::GetInstance()) ads->EnterGame();
}

void Game::setInGame(bool) {
    setInGame();
}

bool Game::isPlaying() const {
    const engine::Object* hud = _GuiHud.get();
    // A hidden HUD counts as not playing, while a missing one does not block play.
    return world().timeScale() > 0.0f && !_gameOver && !_waitingLose && (!hud || hud->activeSelf());
}

void Game::onUpdate() {
    if (_watching && world().playingInput()) readWatchControls();
    // Turning to another window or app in the middle of a run pauses it, as the pause button does.
    if (input().focusLost() && isPlaying()) setInPause();
    const float dt = time().deltaTime;
    if (_gameOver) {
        if (_gameOverTimer > 0.0f) {
            _gameOverTimer -= dt;
        } else {
            showEndGame();
            _gameOver = false;
        }
    }
    if (_imanTimer > 0.0f) _imanTimer -= dt;
}

// Read from the device's input, which the watch's own input leaves aside; the speed is the app's
// steps a picture, never a longer step, so that the watch rides as it would at normal speed.
void Game::readWatchControls() {
    const engine::FrameInput& player = world().givenInput();
    if (player.keysDown[static_cast<int>(engine::Key::Back)] ||
        player.keysDown[static_cast<int>(engine::Key::Cancel)]) {
        world().loadScene("SceneMainMenu");
        return;
    }
    for (const engine::Touch& t : player.touches)
        if (t.phase == engine::TouchPhase::Ended) {
            world().setStepsPerPicture(world().stepsPerPicture() == 1 ? 2 : 1);
            return;
        }
}

float Game::pickupPan() const {
    constexpr float kWidth = 0.4f;
    const float half = StreetWidth * 0.5f;
    if (!_skater || !(half > 0.0f)) return 0.0f;
    return std::clamp(_skater->position().x / half, -1.0f, 1.0f) * kWidth;
}

void Game::addCoin() {
    _coinsCount += _multiplier;
    if (auto* s = _soundmanager.get()) s->playCoin(pickupPan());
}

void Game::setPowerUp(std::string_view pTag) {
    if (pTag == "Multiplicador")
        _multiplier += 1;
    else if (pTag == "Iman")
        _imanTimer += _imanTimePerPickup;
    if (auto* s = _soundmanager.get()) s->playPowerup(pickupPan());
}

int Game::getScore() const {
    return _skater ? static_cast<int>(_skater->position().z) : 0;
}

int Game::getCoinsToContinue() const {
    // With a factor of 0.5 and the skater at z = 301.7, the score is 301 and the price 150, both
    // cut down to whole numbers.
    return static_cast<int>(_continueCoinsFactor * static_cast<float>(getScore()));
}

bool Game::invulnerable() const {
    const engine::Session* session = world().session();
    return session && session->settings().invulnerable;
}

RunListener* Game::runListener() const {
    return dynamic_cast<RunListener*>(world().session());
}

bool Game::reportCollision(const engine::Object& what) {
    const bool acted = !invulnerable();
    if (!acted) ++_ignoredCollisions;
    if (RunListener* listener = runListener()) listener->onCollision(what, acted);
    return acted;
}

void Game::setGameLose() {
    _gameOver = true;
    _gameOverTimer = 1.0f;
    if (_dailySeed) endDailyAttempt();
}

void Game::endDailyAttempt() {
    Daily::DailyStreet& daily = Daily::DailyStreet::of(world());
    // A watch's crash is its recording's: what follows it (the game over) is the player's again, and
    // a watch is no attempt, so the day's best never hears of it.
    if (_watching && world().playingInput()) {
        daily.watchEnded({world().playedFrames(), getScore(), _coinsCount});
        world().stopInputPlayback();
        world().setStepsPerPicture(1);
        return;
    }
    if (!world().recordingInput()) return;
    Daily::DailyRecording attempt;
    attempt.date = daily.date();
    attempt.seed = *_dailySeed;
    attempt.rider = Daily::Rider{static_cast<int>(_riddenSkater), _multiplierLevel, _imanlevel};
    attempt.end = {world().recordedFrames(), getScore(), _coinsCount};
    attempt.script = world().takeInputRecording();
    daily.attemptEnded(attempt);
}

void Game::showEndGame() {
    showHud(false);
    _waitingLose = true;
    // A watch is no run of the player's: no advertisement follows it.
    QbAds* ads = _watching ? nullptr : QbAds::GetInstance();
    if (ads)
        ads->OnLose();
    else
        OnAdClose(Placements::Lose, false);
}

void Game::OnAdClose(Placements placement, bool) {
    if (placement != Placements::Lose || !_waitingLose) return;
    _waitingLose = false;
    QbAds* ads = QbAds::GetInstance();
    // A daily attempt offers no continue: a continue clears the street ahead, and the day's street
    // must stay the one every player rides.
    if (_dailySeed) {
        setGameOver();
    } else if (getCoins() || (ads && ads->IsRewardedAvailable())) {
        if (_templates) world().instantiate(_templates->getGui("GuiContinue"));
    } else {
        setGameOver();
    }
}

int Game::getTotalScore() const {
    // A stock held at the largest int plus a run's coins is beyond an int: summed wide, shown at the edge.
    const std::int64_t total = std::int64_t{_coinsStore} + _coinsCount - _continuesUsedCoins;
    return static_cast<int>(
        std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Game::setContinueCoins() {
    _continuesUsedCoins += getCoinsToContinue();
    // The price is paid now: a run that ends without its game over still pays it.
    keepRunCredit();
    reset(true);
}

void Game::onApplicationPause(bool paused) {
    // A phone ends apps in the background without a word: the run's coins are kept before that.
    if (paused) keepRunCredit();
}

void Game::keepRunCredit() {
    // A side world's run (a ghost riding a recording, a street being checked) earns no one's coins,
    // and a watch's coins were the attempt's, credited when it ended: none are kept again.
    if (!_runOpen || _watching || world().isSide()) return;
    const int coins = _coinsCount - _continuesUsedCoins;
    if (coins == 0 && !_runCreditKept) return;  // nothing earned, nothing on disk to bring up to date
    Market::Store* store = Market::Store::Instance();
    const float stock = store && store->FindCoin() ? store->FindCoin()->Stock() : _stockAtRunStart;
    if (Market::RunCredit::keep(world().files().persistentDataPath(), {stock, static_cast<float>(coins)}))
        _runCreditKept = true;
}

void Game::setContinueVideo() {
    reset(true);
}

void Game::setGameOver() {
    engine::log::info("entra al game over");
    _newBest = !_dailySeed && _coinsCount > Configuration::Instance().getBestScore();
    savePlayerData();
    if (RunListener* listener = runListener()) listener->onRunEnded();
    if (_templates) world().instantiate(_templates->getGui("GuiGameOver"));
}

void Game::savePlayerData() {
    // A watch gives nothing: its coins went to the inventory with its attempt, and its end is no
    // score for the day's best, the best score or the leaderboard.
    if (_watching) {
        _runOpen = false;
        return;
    }
    if (Market::Store* store = Market::Store::Instance()) {
        engine::log::info("Run coins credited: " + std::to_string(_coinsCount - _continuesUsedCoins));
        store->GiveCoins(static_cast<float>(_coinsCount) - static_cast<float>(_continuesUsedCoins));
        // With the run's end in the save its record goes; a save that failed leaves it, and the next
        // start, finding the old stock in the save, credits it.
        if (store->SaveFault().empty() && world().files().holdsDataFolder())
            Market::RunCredit::drop(world().files().persistentDataPath());
    }
    _runOpen = false;
    // A daily attempt's coins go to the inventory as any run's do; its end is the day's, not the
    // best score's or the leaderboard's.
    if (_dailySeed) return;
    Configuration::Instance().reportScore(_coinsCount);
    GameServicesManager* services = GameServicesManager::GetInstance();
    if (world().platform().networkReachable() && services && services->isConnected())
        services->reportScore(static_cast<float>(_coinsCount), Common::IDLeaderBoardScore);
}

// Hiding the HUD and stopping time make isPlaying false, so losing focus again while paused does
// not open a second options screen.
void Game::setInPause() {
    showHud(false);
    world().setTimeScale(0.0f);
    if (_templates) world().instantiate(_templates->getGui("GuiOptions"));
    if (QbAds* ads = QbAds::GetInstance()) ads->ExitGame();
}

void Game::setMainMenu() {
    // Time may still be stopped from the pause, and the menu would inherit that.
    world().setTimeScale(1.0f);
    if (QbAds* ads = QbAds::GetInstance()) ads->ExitGame();
    savePlayerData();
}
