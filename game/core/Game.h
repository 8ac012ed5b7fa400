#pragma once
// The controller of one visit to the run scene: builds the run, starts each run and continue, keeps
// the run's counters, turns a collision into the end of the run, pauses and resumes, and saves the
// results. Everything else in the run reaches it through Instance().
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/RunListener.h"
#include "engine/behaviour.h"
#include "engine/singleton.h"
#include "market/eSkaterType.h"
#include "platform/IQBListener.h"

class ObjectSpawner;
class StreetSpawner;
class CoinSpawner;
class PowerUpsSpawner;
class SoundManager;
class TemplatesList;
namespace Daily {
struct Rider;
}

class Game : public engine::Behaviour, public IQBListener {
    ENGINE_BEHAVIOUR(Game)
public:
    static void reflect(engine::TypeBuilder& t);
    static Game* Instance();

    void reset();
    engine::Object* getSkater() const { return _skater.get(); }
    void addCoin();
    void setPowerUp(std::string_view pTag);
    int getMultiplier() const { return _multiplier; }
    bool getIman() const { return _imanTimer > 0.0f; }
    float getImanTimer() const { return _imanTimer; }
    int getCoinsCount() const { return _coinsCount; }
    int getScore() const;
    int getTotalScore() const;
    int getCoinsToContinue() const;
    bool getCoins() const { return _coinsStore - _continuesUsedCoins >= getCoinsToContinue(); }
    void setInPause();
    void setContinueCoins();
    void setContinueVideo();
    void setInGame();
    void setInGame(bool pCountDown);
    void setGameLose();
    void setGameOver();
    void setMainMenu();
    SoundManager* getSoundManager() const;
    TemplatesList* getTemplates() const;
    engine::Object* getGuiHud() const { return _GuiHud.get(); }
    // The run that just ended for good collected more coins than the best score before it.
    bool isNewBest() const { return _newBest; }
    // This visit of the run scene is a daily attempt (daily/DailyStreet.h): its street comes from
    // the day's seed, no continue is offered, and its end reports to neither the best score nor the
    // leaderboard.
    bool isDailyAttempt() const { return _dailySeed.has_value(); }
    // This visit watches a daily attempt again from its recording (DailyStreet::watch): the
    // recording's input rides it, not the player's, and it earns nothing.
    bool isWatching() const { return _watching; }

    // The skater touched something that is not a pickup: the collision, unless the session is
    // invulnerable (a benchmark setting: the skater never falls; its collisions are counted, not
    // acted on). Returns whether the run acts on it.
    bool reportCollision(const engine::Object& what);
    int getIgnoredCollisions() const { return _ignoredCollisions; }

    void OnAdClose(Placements placement, bool result) override;

    float StreetWidth = 0.0f;
    float _continueCoinsFactor = 0.0f;

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

private:
    // Writes what the open run has earned so far to its own record beside the save (see RunCredit).
    void keepRunCredit();
    void reset(bool pContinue);
    // The stored skater (a replayed daily attempt's: the recorded one) when the catalogue has it,
    // else skater 0.
    eSkaterType chosenSkater(const TemplatesList& catalogue) const;
    // The upgrade levels owned, or those a replayed daily attempt was ridden with.
    void loadUpgrades();
    const std::optional<Daily::Rider>& replayRider() const;
    eSkaterType _riddenSkater = eSkaterType::skater0;
    void savePlayerData();
    void showEndGame();
    void showHud(bool shown);
    // A run is on screen and moving: not paused, not ending, its HUD shown.
    bool isPlaying() const;
    // The session's settings and its watcher of the runs (statistics, bot): a world without a
    // session (a test's, a tool's) is not invulnerable and has no watcher.
    bool invulnerable() const;
    RunListener* runListener() const;

    engine::Handle<ObjectSpawner> _objectSpawner;
    engine::Handle<StreetSpawner> _streetSpawner;
    engine::Handle<CoinSpawner> _coinSpawner;
    engine::Handle<PowerUpsSpawner> _powerUpsSpawner;
    float _imanMaxTime = 0.0f;
    float _imanLevelIncrement = 0.0f;
    int _multiplierLevelIncrement = 0;
    engine::Handle<SoundManager> _soundmanager;
    engine::Handle<engine::Object> _GuiHud;
    engine::Handle<TemplatesList> _templates;
    int _multiplier = 1;
    int _multiplierLevel = 0;
    int _imanlevel = 0;
    float _imanTimer = 0.0f;
    float _gameOverTimer = 0.0f;
    bool _gameOver = false;
    int _coinsCount = 0;
    int _continuesUsedCoins = 0;
    int _coinsStore = 0;
    engine::Handle<engine::Object> _skater;
    // Magnet time per pickup for the current run: the authored base plus the upgrades.
    float _imanTimePerPickup = 0.0f;
    // Set from the end of a run until its Lose placement closes. A Lose placement asked for by the
    // options screen (leaving a paused run) finds it clear, so the run's coins are saved only once,
    // by setMainMenu.
    bool _waitingLose = false;
    bool _newBest = false;
    // Where a pickup sounds: the skater's place across the street, -1 left .. +1 right, held in
    // toward the middle so that a side lane still sounds from both speakers.
    float pickupPan() const;
    int _ignoredCollisions = 0;
    // A run is open from its start until its coins are given to the store; while it is, a record of
    // its coins may be on disk.
    bool _runOpen = false;
    // The day's seed when this visit is a daily attempt.
    std::optional<std::uint64_t> _dailySeed;
    bool _watching = false;
    // During a watch, the player's own input: a tap switches between normal and double speed, the
    // back key leaves for the main menu.
    void readWatchControls();
    // A daily attempt's end, once its skater has crashed: the run is over on the street.
    void endDailyAttempt();
    bool _runCreditKept = false;
    float _stockAtRunStart = 0.0f;
    static engine::SingletonSlot<Game> _instance;
};
