/*
 * Runs the ride as a state machine: nextState() moves the state on by one and enter() carries out
 * what the new state asks for. Most states then arrange their own successor, either with after(),
 * which schedules nextState() for later, or with waitForGesture(), which leaves onUpdate() to
 * watch the HUD's continue flag. Pickups and crashes arrive from the skater's side through
 * setIman(), setMultiplicador(), addCoin() and setCollision(), and do not move the state. A crash
 * in the free ride schedules resetSkater(), which clears the road and puts the skater back.
 */
#include "tutorial/Tutorial.h"

#include <glm/geometric.hpp>
#include <string>

#include "core/CameraController.h"
#include "core/CoinSpawner.h"
#include "core/TemplatesList.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "platform/QbAds.h"
#include "screens/OpenGui.h"
#include "tutorial/GuiHudTutorial.h"
#include "tutorial/SkaterTutorial.h"

namespace {
using State = Tutorial::eTutorialState;

// Lesson obstacles lie this far ahead of the skater: the lesson after the one that lays them meets them.
constexpr float kLessonObstacleAhead = 55.0f;
// Free-ride obstacles this near a crashed skater are cleared before it rolls on.
constexpr float kRespawnClearance = 10.0f;
// A tutorial coin flies at most this far per frame toward the skater once the magnet pulls it.
constexpr float kCoinPull = 0.25f;

const engine::Quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);
}  // namespace

void Tutorial::reflect(engine::TypeBuilder& t) {
    t.field("_state", &Tutorial::_state);
    t.field("StreetWidth", &Tutorial::StreetWidth);
    t.field("_skater", &Tutorial::_skater);
    t.field("_templates", &Tutorial::_templates);
    t.field("_hud", &Tutorial::_hud);
    t.field("_waitControl", &Tutorial::_waitControl);
    t.field("_iman", &Tutorial::_iman);
    // invoke() is given these two methods as strings, so the names here must match those used in
    // onCreate(), after() and setCollision().
    t.method("nextState", &Tutorial::nextState);
    t.method("resetSkater", &Tutorial::resetSkater);
}

// Builds the scene in order of need: the catalogue supplies the skater's template, and the camera
// and HUD are then handed the skater. Both early exits come before the first nextState is
// scheduled, so a ride without catalogue or HUD never starts its lessons.
void Tutorial::onCreate() {
    _state = State::init;
    _waitControl = false;
    engine::Object* catalogueObject = world().find("TemplatesList");
    _templates = catalogueObject ? catalogueObject->getComponent<TemplatesList>() : nullptr;
    if (!_templates) return leave("no TemplatesList in the scene");
    engine::Object* skater = world().instantiate(_templates->getSkaterTutorial());
    // The collider and the street spawner look the skater up by exactly this name.
    if (skater) skater->setName("Skater");
    _skater = skater;
    if (engine::Object* camera = world().find("Main Camera"))
        if (auto* rig = camera->getComponent<CameraController>()) rig->init(skater, StreetWidth);
    if (engine::Object* gui = openGui(world(), "GuiHudTutorial")) {
        _hud = gui->getComponent<GuiHudTutorial>();
        if (GuiHudTutorial* hud = _hud.get()) hud->setSkater(skater);
    }
    if (!_hud) return leave("no GuiHudTutorial template");
    _iman = false;
    // The init state does nothing itself; this call takes the script from 0 to welcome (1) after a
    // tenth of a second.
    invoke("nextState", 0.1f);
    if (QbAds* ads = QbAds::GetInstance()) {
        ads->SetBannerPosition(BannerPosition::unknown);
        ads->EnterGame();
    }
}

// Without its catalogue or HUD no lesson can be shown or passed: rather than wait forever in slow
// time, the player goes back to the menu.
void Tutorial::leave(const char* why) {
    engine::log::error(std::string("Tutorial: ") + why + "; back to the main menu");
    world().loadScene("SceneMainMenu");
}

// Leaving the tutorial, by its end or by the skip button, always gives the game back its normal pace.
void Tutorial::onDestroy() {
    world().setTimeScale(1.0f);
    if (QbAds* ads = QbAds::GetInstance()) ads->ExitGame();
}

// Polls for the gesture that ends a waiting state. Both flags are cleared before nextState(),
// because the state entered there may arm a new wait, which clearing them afterwards would wipe
// out.
void Tutorial::onUpdate() {
    GuiHudTutorial* hud = _hud.get();
    if (!_waitControl || !hud || !hud->getContinue()) return;
    hud->setContinue(false);
    _waitControl = false;
    nextState();
}

// Relies on the enum's values being consecutive: tilt (3) leads to waitTilt (4). A step past exit
// (22) gives 23, which enter() ignores through its default case.
void Tutorial::nextState() {
    const auto next = static_cast<State>(static_cast<std::int32_t>(_state) + 1);
    _state = next;
    enter(next);
}

void Tutorial::after(float seconds) {
    invoke("nextState", seconds);
}

void Tutorial::waitForGesture() {
    if (GuiHudTutorial* hud = _hud.get()) hud->setContinue(false);
    _waitControl = true;
}

void Tutorial::showText(const char* text) {
    if (GuiHudTutorial* hud = _hud.get()) hud->showText(text);
}

// Performs one state's actions once, on entry. A state that should lead on must end in after() or
// waitForGesture(), or the script stops there; without a HUD nothing is done or scheduled.
void Tutorial::enter(State state) {
    GuiHudTutorial* hud = _hud.get();
    if (!hud) return;
    auto slow = [this] { world().setTimeScale(cSlowTime); };
    auto normal = [this] { world().setTimeScale(1.0f); };
    switch (state) {
        case State::init:
            break;
        case State::welcome:
            showText("Welcome to tutorial!");
            hud->setActiveTilt(false);
            hud->setActiveDragUp(false);
            hud->setActiveDragDown(false);
            after(2.0f);
            break;
        case State::waitWelcome:
            showText("");
            after(1.0f);
            break;
        case State::tilt:
            showText("Tilt your device to steer your skater.");
            slow();
            hud->showIndicadorTilt(true);
            hud->setContinue(false);
            hud->setActiveTilt(true);
            // The obstacle to jump is laid during the steering lesson so that it is on its way
            // when the jump lesson begins, 5 seconds of game time after the tilt.
            spawnObstacle(true);
            waitForGesture();
            break;
        case State::waitTilt:
            showText("");
            hud->showIndicadorTilt(false);
            normal();
            after(5.0f);
            break;
        case State::dragUp:
            showText("Drag up to jump.");
            slow();
            hud->setActiveTilt(false);
            hud->setActiveDragUp(true);
            hud->showIndicadorDragUp(true);
            hud->setContinue(false);
            // The obstacle to duck, laid a lesson early as well. The duck lesson follows 3 + 2 = 5
            // seconds after the jump gesture, the same gap as between tilt and jump, so both
            // obstacles are about equally close when their lessons start.
            spawnObstacle(false);
            waitForGesture();
            break;
        case State::waitDragUp:
            showText("");
            hud->showIndicadorDragUp(false);
            normal();
            after(3.0f);
            break;
        // Jumping stays possible for the 3 seconds of waitDragUp and is switched off here, 2
        // seconds before the duck lesson.
        case State::desactiveDragUp:
            hud->setActiveDragUp(false);
            after(2.0f);
            break;
        case State::dragDown:
            showText("Drag down to duck.");
            slow();
            hud->setActiveDragUp(false);
            hud->setActiveDragDown(true);
            hud->showIndicadorDragDown(true);
            hud->setContinue(false);
            waitForGesture();
            break;
        case State::takeCoins:
            showText("");
            normal();
            hud->showIndicadorDragDown(false);
            hud->setActiveTilt(true);
            // One row in the centre, from 25 to 47.5 ahead of the skater.
            spawnCoins(0, 25);
            after(6.0f);
            break;
        case State::desactiveAllInput:
            hud->setActiveTilt(false);
            hud->setActiveDragUp(false);
            hud->setActiveDragDown(false);
            after(0.1f);
            break;
        case State::showIcons:
            hud->showIcons(true);
            // Delays run in game time, so multiplying by the scale keeps the icons up for five
            // real seconds: 5 at normal pace, 0.0005 at cSlowTime.
            after(5.0f * world().timeScale());
            break;
        case State::takePowerUps:
            normal();
            hud->showIcons(false);
            // Rows on both sides begin 60 ahead, beyond the pickups at 10 and 40. The coins have
            // to exist before the magnet is touched, because setIman() marks just those present at
            // that moment.
            spawnCoins(-1, 60);
            spawnCoins(1, 60);
            spawnPowerUps();
            after(6.0f);
            break;
        case State::desactiveIndicadorMultiplier:
            hud->showIndicadorMultiplicador(false);
            after(3.0f);
            break;
        case State::activeIndicadorCoin:
            after(0.1f);
            break;
        case State::changeButtons:
            slow();
            hud->showIndicadorPause(true);
            showText(
                "\n\nIn the pause menu you can change\nthe control configuration.\n\n"
                "Let\u2019s try button controller setup now.");
            hud->setIman(false);
            hud->setContinue(false);
            hud->setActivePauseButton();
            waitForGesture();
            break;
        case State::waitPause:
            hud->showIndicadorPause(false);
            // The on-screen buttons stay for the 6 seconds of this state, are taken away for the
            // camera lesson and return for the free ride.
            hud->setButtons(true);
            showText("");
            normal();
            after(6.0f);
            break;
        case State::changeCamera:
            slow();
            hud->showIndicadorCamera(true);
            showText("Tap this button to change\nthe camera setup.");
            hud->setActiveCameraButton();
            hud->setButtons(false);
            hud->setContinue(false);
            waitForGesture();
            break;
        case State::waitChangeCamera:
            showText("");
            hud->showIndicadorCamera(false);
            normal();
            after(3.0f);
            break;
        case State::play:
            showText("You know the basics of Tarmiro.\n Let\u2019s try mixing things up a little bit now.");
            hud->setButtons(true);
            after(5.0f);
            // The first obstacle is 100 ahead, which leaves some road to read the text before the
            // free ride gets busy.
            spawnObjects();
            break;
        case State::waitPlay:
            showText("");
            after(20.0f);
            break;
        case State::finish:
            showText("Tutorial completed!\nYou are now ready to play.");
            after(5.0f);
            break;
        case State::exit:
            world().loadScene("SceneMainMenu");
            break;
        default:
            break;  // beyond the end: nothing is left to do
    }
}

engine::Object* Tutorial::make(const engine::TemplateRef& ref, const engine::Vec3& at, engine::Object* parent) {
    return world().instantiate(ref, at, kNoRotation, parent);
}

// Lays one obstacle on the centre line, measured from where the skater is now; without a skater or
// catalogue nothing is laid.
void Tutorial::spawnObstacle(bool pJump) {
    const engine::Object* skater = _skater.get();
    TemplatesList* templates = _templates.get();
    if (!skater || !templates) return;
    make(pJump ? templates->getObstacleToJump() : templates->getObstacleToDuck(),
         {0.0f, 0.0f, skater->position().z + kLessonObstacleAhead});
}

// Lays ten coins 2.5 apart under a fresh "Coins" object. posX counts steps of 2 from the centre
// and despZ is the distance to the first coin: for (-1, 60) and a skater at z = 100, the coins lie
// at x = -2 from z = 160 to 182.5.
void Tutorial::spawnCoins(int posX, int despZ) {
    engine::Object* skater = _skater.get();
    TemplatesList* templates = _templates.get();
    if (!skater || !templates) return;
    engine::Object* row = world().createObject("Coins");
    const float z0 = skater->position().z + static_cast<float>(despZ);
    for (int i = 0; i < 10; ++i) {
        engine::Object* coin = make(templates->getCoin(), {2.0f * static_cast<float>(posX), 1.0f, z0 + 2.5f * i});
        if (!coin) continue;
        if (auto* controller = coin->getComponent<CoinController>()) controller->init(kCoinPull, true, skater);
        coin->setParent(row);
    }
}

void Tutorial::spawnPowerUps() {
    const engine::Object* skater = _skater.get();
    TemplatesList* templates = _templates.get();
    if (!skater || !templates) return;
    const engine::Vec3 p = skater->position();
    // Both pickups take the skater's current x, so it meets them by riding straight on.
    make(templates->getIman(), {p.x, 1.0f, p.z + 10.0f});
    make(templates->getMultiplicador(), {p.x, 1.0f, p.z + 40.0f});
}

void Tutorial::spawnObjects() {
    const engine::Object* skater = _skater.get();
    TemplatesList* templates = _templates.get();
    if (!skater || !templates) return;
    // resetSkater() finds the obstacles through this name and parent; one laid outside the group
    // would not be cleared after a crash.
    engine::Object* objects = world().createObject("Objects");
    for (float offset : {0.0f, 25.0f, 50.0f, 75.0f})
        make(templates->getObstacleTutorial(), {0.0f, 0.0f, skater->position().z + 100.0f + offset}, objects);
}

// The pickups are shows on the HUD: nothing of the player's stock changes.
void Tutorial::setIman() {
    _iman = true;
    // Coins spawned after this moment are not marked.
    for (engine::Object* coin : world().findAllWithTag("Coin"))
        if (auto* controller = coin->getComponent<CoinController>()) controller->setImanted();
    if (GuiHudTutorial* hud = _hud.get()) {
        hud->setIman(true);
        hud->showIndicadorIman(true);
    }
}

// The magnet's hint gives way to the multiplier's, which stays up until the
// desactiveIndicadorMultiplier state hides it.
void Tutorial::setMultiplicador() {
    GuiHudTutorial* hud = _hud.get();
    if (!hud) return;
    hud->showIndicadorIman(false);
    hud->showIndicadorMultiplicador(true);
    hud->setMultiplicador();
}

void Tutorial::addCoin() {
    if (GuiHudTutorial* hud = _hud.get()) hud->addCoin();
}

// Only the free ride repairs a crash; anywhere else the skater stays down while the script goes on.
void Tutorial::setCollision() {
    // The second's delay leaves time for the fall to be seen. The skater reports one crash until
    // it is reset, so repeated hits do not queue further resets.
    if (_state == State::waitPlay) invoke("resetSkater", 1.0f);
}

void Tutorial::resetSkater() {
    engine::Object* skater = _skater.get();
    if (!skater) return;
    const engine::Vec3 at = skater->position();
    if (engine::Object* objects = world().find("Objects"))
        for (engine::Object* obstacle : objects->children())
            if (glm::length(obstacle->position() - at) < kRespawnClearance) world().destroy(obstacle);
    if (GuiHudTutorial* hud = _hud.get()) hud->showBgRespawn();
    // The skater restarts at the same z but on the centre line, where these obstacles stand, hence
    // the clearing beforehand.
    if (auto* control = skater->getComponent<SkaterTutorial>()) control->reset(at.z);
}
