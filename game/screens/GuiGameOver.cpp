/*
 * Runs the game-over screen: on start it subscribes to advertisement events, records itself as the
 * current screen and fills the labels from the Game and Configuration singletons. Taps come
 * through GuiScreen, which asks buttons() for the list and runs the matching action. Most actions
 * take effect at once, but a retry goes through a timed call that closes the screen and then
 * resets the run. A missing singleton is tolerated everywhere it may be null: numbers fall back to
 * 0 and service calls are skipped.
 */
#include "screens/GuiGameOver.h"

#include "core/Game.h"
#include "engine/object.h"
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
    // restartGame passes this same string to invoke, so the two spellings must stay alike.
    t.method("delayedRestartGame", &GuiGameOver::delayedRestartGame);
}

void GuiGameOver::onStart() {
    if (QbAds* ads = QbAds::GetInstance()) ads->AddListener(this);
    // GuiOptions::back switches on this recorded screen, which is how the options opened from here
    // lead back here.
    Configuration::Instance().setInGameOver();
    showSound();
    showScores();
    for (engine::Object* b :
         {btn_retry.get(), btn_menu.get(), btn_leaderboard.get(), btn_config.get(), btn_sound.get()})
        if (b) b->setActive(true);
}

void GuiGameOver::onDestroy() {
    if (QbAds* ads = QbAds::GetInstance()) ads->RemoveListener(this);
}

std::vector<GuiScreen::Button> GuiGameOver::buttons() {
    return {{btn_config.get(), [this] { showOptions(); }},
            {btn_menu.get(), [this] { loadMainMenu(); }},
            {btn_retry.get(), [this] { restartGame(); }},
            {btn_sound.get(), [this] { changeSound(); }},
            {btn_leaderboard.get(), [this] { showLeaderboard(); }}};
}

void GuiGameOver::showNumber(engine::TextLabel* label, int value) {
    if (label) label->setText(world().platform().formatN0(value));
}

void GuiGameOver::showScores() {
    Game* game = Game::Instance();
    engine::Object* skater = game ? game->getSkater() : nullptr;
    showNumber(text_coins.get(), game ? game->getCoinsCount() : 0);
    // The distance is the skater's z position cut toward zero, so 153.9 shows as 153; without a
    // game or a skater it shows 0.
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
    // Each tap on retry during the delay schedules another call, and options may have closed the
    // screen meanwhile. Once the object is being destroyed, later calls stop here, so the run is
    // not reset again.
    if (closing()) return;
    close();
    if (Game* game = Game::Instance()) game->reset();
}

// The leaderboard opens without checking the network or the sign-in; the services layer copes.
void GuiGameOver::showLeaderboard() {
    if (GameServicesManager* services = GameServicesManager::GetInstance()) services->OpenLeaderboard();
}
