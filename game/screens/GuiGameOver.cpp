/*
 * Runs the screen after a lost run: it shows the run's numbers, counts the coins up and offers
 * what to do next. onStart fills the labels and chooses the visible buttons, onUpdate drives the
 * count until it is done, and buttons() ties each button to its action. After an attempt at the
 * daily street the score lines show the day's best instead, and the attempt can be exported or
 * watched. Game, Configuration and DailyStreet supply the data, and a missing Game shows as zeros.
 */
#include "screens/GuiGameOver.h"

#include <cmath>

#include "core/Game.h"
#include "core/SoundManager.h"
#include "daily/DailyStreet.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/world.h"
#include "market/Configuration.h"
#include "platform/GameServicesManager.h"
#include "platform/QbAds.h"
#include "screens/OpenGui.h"
#include "screens/SoundToggle.h"

namespace {
constexpr float kDelayBeforeRetry = 0.3f;
}

void GuiGameOver::reflect(engine::TypeBuilder& t) {
    t.field("btn_retry", &GuiGameOver::btn_retry);
    t.field("btn_menu", &GuiGameOver::btn_menu);
    t.field("btn_leaderboard", &GuiGameOver::btn_leaderboard);
    t.field("btn_config", &GuiGameOver::btn_config);
    t.field("btn_sound", &GuiGameOver::btn_sound);
    t.field("noSound", &GuiGameOver::noSound);
    t.field("text_coins", &GuiGameOver::text_coins);
    t.field("text_distance", &GuiGameOver::text_distance);
    t.field("text_score", &GuiGameOver::text_score);
    t.field("text_bestscore", &GuiGameOver::text_bestscore);
    t.field("_calledFromPaused", &GuiGameOver::_calledFromPaused);
    t.field("_coinsCountUp", &GuiGameOver::_coinsCountUp);
    t.field("_newBestBanner", &GuiGameOver::_newBestBanner);
    t.field("_countUpSeconds", &GuiGameOver::_countUpSeconds);
    t.field("btn_export", &GuiGameOver::btn_export);
    t.field("btn_watch", &GuiGameOver::btn_watch);
    t.field("_exportNotice", &GuiGameOver::_exportNotice);
    t.field("_scoreName", &GuiGameOver::_scoreName);
    t.field("_bestName", &GuiGameOver::_bestName);
    t.field("_dailyScoreName", &GuiGameOver::_dailyScoreName);
    t.field("_dailyBestName", &GuiGameOver::_dailyBestName);
    t.field("_exportedTo", &GuiGameOver::_exportedTo);
    // restartGame invokes this method by name after a delay, so the two texts must agree.
    t.method("delayedRestartGame", &GuiGameOver::delayedRestartGame);
}

void GuiGameOver::onStart() {
    if (QbAds* ads = QbAds::GetInstance()) ads->AddListener(this);
    Configuration::Instance().setInGameOver();
    showSound();
    // showScores has to come before showDaily, which overwrites two of the same labels on a daily
    // attempt.
    showScores();
    showDaily();
    // Hidden before the first countUp, which may finish at once and show the banner; in the other
    // order the banner would be lost.
    if (engine::Object* banner = _newBestBanner.get()) banner->setActive(false);
    countUp();
    const bool daily = Daily::DailyStreet::of(world()).isAttempt();
    for (engine::Object* b : {btn_retry.get(), btn_menu.get(), btn_sound.get()})
        if (b) b->setActive(true);
    if (engine::Object* b = btn_leaderboard.get()) b->setActive(!daily);
    if (engine::Object* b = btn_export.get()) b->setActive(daily);
    // The watch takes the options' place in the row: a daily attempt's game over has one button more
    // than the row holds, and the options are also on the main menu and in the run's pause.
    const bool watchable = daily && Daily::DailyStreet::of(world()).lastAttempt().has_value();
    if (engine::Object* b = btn_watch.get()) b->setActive(watchable);
    if (engine::Object* b = btn_config.get()) b->setActive(!watchable);
}

// Clears the export notice on every game over, then on a daily attempt reuses the score and
// best-score lines for the distance and coins of the day's best recording. Without a recording
// both show 0. The run's own coins and distance labels are left as showScores set them.
void GuiGameOver::showDaily() {
    Daily::DailyStreet& daily = Daily::DailyStreet::of(world());
    if (_exportNotice) _exportNotice->setText("");
    if (!daily.isAttempt()) return;
    if (_scoreName) _scoreName->setText(_dailyScoreName);
    if (_bestName) _bestName->setText(_dailyBestName);
    const std::optional<Daily::DailyRecording> best = daily.best();
    showNumber(text_score.get(), best ? best->end.distance : 0);
    showNumber(text_bestscore.get(), best ? best->end.coins : 0);
}

// Into the data folder, named by the day and the attempt's end, so that attempts do not overwrite
// one another: "daily-2027-01-05-1843m-57.txt".
void GuiGameOver::exportRecording() {
    const std::optional<Daily::DailyRecording>& attempt = Daily::DailyStreet::of(world()).lastAttempt();
    // Without a notice label nothing is written, as the player could not be told where the file
    // went or why it failed.
    if (!attempt || !_exportNotice) return;
    // Exporting the same attempt again gives the same name, since the name holds only the date,
    // distance and coins.
    const std::string name = "daily-" + attempt->date + "-" + std::to_string(attempt->end.distance) + "m-" +
                             std::to_string(attempt->end.coins) + ".txt";
    const std::string path = engine::Files::combine(world().files().persistentDataPath(), name);
    if (engine::Files::writeAllText(path, attempt->toText()))
        _exportNotice->setText(_exportedTo + " " + name);
    else
        _exportNotice->setText(engine::Files::lastWriteFault());
}

void GuiGameOver::watchAttempt() {
    Daily::DailyStreet& daily = Daily::DailyStreet::of(world());
    const std::optional<Daily::DailyRecording>& attempt = daily.lastAttempt();
    if (!attempt || closing()) return;
    std::string error;
    // On success there is nothing left to do here; on failure the reason goes both to the notice
    // line and to the log.
    if (daily.watch(*attempt, error)) return;
    if (_exportNotice) _exportNotice->setText(error);
    engine::log::warning("GuiGameOver: the attempt cannot be watched: " + error);
}

void GuiGameOver::onUpdate() {
    leerTouch();
    if (!_countUpDone) countUp();
}

// From 0 to the run's coins, quick at first and settling on the number; in real time, which the
// screen keeps whatever the game's time scale.
void GuiGameOver::countUp() {
    Game* game = Game::Instance();
    const int coins = game ? game->getCoinsCount() : 0;
    _countUpAge += time().unscaledDeltaTime;
    // The progress stops at 1, and a duration of zero or less counts as finished, which also
    // avoids a division by zero.
    const float t = _countUpSeconds > 0.0f ? std::fmin(_countUpAge / _countUpSeconds, 1.0f) : 1.0f;
    // Ease-out: with 100 coins, half of the time gives 1 - 0.5 * 0.5 = 0.75, so 75 is already
    // shown.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    // At the end the exact count is taken rather than the product, so float rounding cannot leave
    // the final number off.
    const int shown = t >= 1.0f ? coins : static_cast<int>(static_cast<float>(coins) * eased);
    // The label is formatted and set only when the whole number changes, not on every frame.
    if (shown != _countUpShown) {
        _countUpShown = shown;
        showNumber(_coinsCountUp.get(), shown);
    }
    if (t < 1.0f) return;
    // Stops onUpdate from calling again, so the banner and its sound come once, after the number
    // has settled.
    _countUpDone = true;
    if (!game || !game->isNewBest()) return;
    if (engine::Object* banner = _newBestBanner.get()) banner->setActive(true);
    if (SoundManager* sound = game->getSoundManager()) sound->playNewBest();
}

void GuiGameOver::onDestroy() {
    // Takes back the registration made in onStart; if the bridge is already gone there is nothing
    // to undo.
    if (QbAds* ads = QbAds::GetInstance()) ads->RemoveListener(this);
}

// Lists every button whether or not onStart left it active; a new button needs a row here as well
// as a field in reflect.
std::vector<GuiScreen::Button> GuiGameOver::buttons() {
    return {{btn_config.get(), [this] { showOptions(); }},          {btn_menu.get(), [this] { loadMainMenu(); }},
            {btn_retry.get(), [this] { restartGame(); }},           {btn_sound.get(), [this] { changeSound(); }},
            {btn_leaderboard.get(), [this] { showLeaderboard(); }}, {btn_export.get(), [this] { exportRecording(); }},
            {btn_watch.get(), [this] { watchAttempt(); }}};
}

void GuiGameOver::showNumber(engine::TextLabel* label, int value) {
    if (label) label->setText(world().platform().formatN0(value));
}

void GuiGameOver::showScores() {
    Game* game = Game::Instance();
    engine::Object* skater = game ? game->getSkater() : nullptr;
    showNumber(text_coins.get(), game ? game->getCoinsCount() : 0);
    // The distance is the skater's z position cut to a whole number: 1843.9 shows as 1843.
    showNumber(text_distance.get(), skater ? static_cast<int>(skater->position().z) : 0);
    showNumber(text_score.get(), game ? game->getScore() : 0);
    showNumber(text_bestscore.get(), Configuration::Instance().getBestScore());
}

void GuiGameOver::showSound() {
    SoundToggle::show(noSound.get());
}

void GuiGameOver::changeSound() {
    SoundToggle::change(world(), noSound.get());
}

void GuiGameOver::showOptions() {
    close();
    openGui(world(), "GuiOptions");
}

void GuiGameOver::loadMainMenu() {
    world().loadScene("SceneMainMenu");
}

void GuiGameOver::restartGame() {
    invoke("delayedRestartGame", kDelayBeforeRetry);
}

void GuiGameOver::delayedRestartGame() {
    // Several taps within the delay leave several calls pending. The first closes the screen and
    // resets the game, and the later ones stop here. A restart still pending when the options were
    // opened stops here too.
    if (closing()) return;
    close();
    if (Game* game = Game::Instance()) game->reset();
}

// The leaderboard opens without checking the network or the sign-in; the services layer copes.
void GuiGameOver::showLeaderboard() {
    if (GameServicesManager* services = GameServicesManager::GetInstance()) services->OpenLeaderboard();
}
