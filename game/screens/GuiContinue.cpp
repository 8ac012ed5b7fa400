/*
 * Offers the continue, waits for a choice and passes the outcome to the game. A coin tap or the
 * close notice of a rewarded video pauses the countdown and schedules a delayed call, which tells
 * the game to continue and closes the screen. Skip, back and the countdown's end go straight to
 * setGameOver. The closing and pending-call checks keep these paths from acting twice.
 */
#include "screens/GuiContinue.h"

#include <string>

#include "core/Game.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "platform/QbAds.h"
#include "screens/CountDownContinue.h"

namespace {
constexpr float kDelayBeforeContinue = 0.5f;
}

void GuiContinue::reflect(engine::TypeBuilder& t) {
    t.field("btn_coins", &GuiContinue::btn_coins);
    t.field("btn_play_video", &GuiContinue::btn_play_video);
    t.field("btn_skip", &GuiContinue::btn_skip);
    t.field("text_coins", &GuiContinue::text_coins);
    t.field("textCoinsTotal", &GuiContinue::textCoinsTotal);
    t.field("_countdown", &GuiContinue::_countdown);
    t.field("_startCounter", &GuiContinue::_startCounter);
    // The delayed calls are started and looked up by these names, so the strings here must match
    // those given to invoke and isInvoking.
    t.method("delayedSetIngameCoins", &GuiContinue::delayedSetIngameCoins);
    t.method("delayedSetIngameVideo", &GuiContinue::delayedSetIngameVideo);
}

void GuiContinue::onStart() {
    QbAds* ads = QbAds::GetInstance();
    Game* game = Game::Instance();
    const bool video = ads && ads->IsRewardedAvailable();
    const bool canPay = game && game->getCoins();
    if (!game) engine::log::warning("GuiContinue: no run to continue; only skipping is offered");
    if (auto* label = text_coins.get()) label->setText(std::to_string(game ? game->getCoinsToContinue() : 0));
    if (auto* label = textCoinsTotal.get()) label->setText(std::to_string(game ? game->getTotalScore() : 0));

    if (auto* b = btn_skip.get()) b->setActive(true);
    if (auto* b = btn_play_video.get()) b->setActive(false);
    if (auto* b = btn_coins.get()) b->setActive(false);
    // Two offers keep their authored places, a single one moves to the middle, and with none only
    // skip is left.
    if (video && canPay) {
        if (auto* b = btn_play_video.get()) b->setActive(true);
        if (auto* b = btn_coins.get()) b->setActive(true);
    } else if (video) {
        centre(btn_play_video.get());
    } else if (canPay) {
        centre(btn_coins.get());
    }
    _startCounter = true;
    // The bridge's list holds a plain pointer to this screen, so onDestroy has to take it out
    // again.
    if (ads) ads->AddListener(this);
}

void GuiContinue::centre(engine::Object* button) {
    if (!button) return;
    button->setActive(true);
    engine::Vec3 p = button->localPosition();
    // Only x changes, so the button keeps its authored height and depth.
    p.x = 0.0f;
    button->setLocalPosition(p);
}

void GuiContinue::onUpdate() {
    leerTouch();
    // The flag holds this check back until onStart has set up the offer.
    if (_startCounter && _countdown && _countdown->getFinish()) setGameOver();
}

void GuiContinue::onDestroy() {
    if (QbAds* ads = QbAds::GetInstance()) ads->RemoveListener(this);
}

std::vector<GuiScreen::Button> GuiContinue::buttons() {
    return {{btn_skip.get(), [this] { setGameOver(); }},
            {btn_coins.get(), [this] { setIngameCoins(); }},
            {btn_play_video.get(), [this] { mostrarVideo(); }}};
}

void GuiContinue::mostrarVideo() {
    // The countdown keeps running: only the video's close notice grants the continue.
    if (QbAds* ads = QbAds::GetInstance()) ads->ShowRewarded();
}

void GuiContinue::OnAdClose(Placements placement, bool) {
    // A video closed before its end still grants the continue.
    if (placement == Placements::AdRewarded) setIngameVideo();
}

bool GuiContinue::continuing() const {
    return isInvoking("delayedSetIngameCoins") || isInvoking("delayedSetIngameVideo");
}

void GuiContinue::setIngameCoins() {
    // The first choice wins: a video notice that arrives while the coin continue is pending is
    // dropped, and the other way round.
    if (closing() || continuing()) return;
    // A running countdown could reach zero during the half-second delay and end the run that is
    // about to continue.
    if (auto* c = _countdown.get()) c->setPaused(true);
    invoke("delayedSetIngameCoins", kDelayBeforeContinue);
}

void GuiContinue::setIngameVideo() {
    if (closing() || continuing()) return;
    if (auto* c = _countdown.get()) c->setPaused(true);
    invoke("delayedSetIngameVideo", kDelayBeforeContinue);
}

void GuiContinue::delayedSetIngameCoins() {
    // Skip or back can still end the run during the delay; the pending call must then not continue
    // it.
    if (closing()) return;
    if (auto* c = _countdown.get()) c->setPaused(false);
    if (Game* game = Game::Instance()) game->setContinueCoins();
    close();
}

void GuiContinue::delayedSetIngameVideo() {
    // As with coins, a run ended during the delay stays ended, even though the video was shown.
    if (closing()) return;
    if (auto* c = _countdown.get()) c->setPaused(false);
    if (Game* game = Game::Instance()) game->setContinueVideo();
    close();
}

void GuiContinue::setGameOver() {
    // Ends the run once: a skip tap and the countdown's end in the same frame must not save it twice.
    if (closing()) return;
    // Pending continues are not checked here, so ending the run overrides one that is still
    // waiting.
    close();
    if (Game* game = Game::Instance()) game->setGameOver();
}
