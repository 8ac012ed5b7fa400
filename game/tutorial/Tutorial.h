#pragma once
// The tutorial ride: builds the tutorial skater, HUD and camera, then walks through a fixed list of
// states. Each state shows a text, switches the HUD's lessons and hints, lays the next lesson's
// objects, and either waits a fixed time (game time) or slows the game almost to a standstill until
// the player performs the lesson's gesture. It ends in the main menu.
#include <cstdint>

#include "core/TemplatesList.h"
#include "engine/behaviour.h"
#include "tutorial/GuiHudTutorial.h"

class Tutorial : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Tutorial)
public:
    enum class eTutorialState : std::int32_t {
        init = 0,
        welcome = 1,
        waitWelcome = 2,
        tilt = 3,
        waitTilt = 4,
        dragUp = 5,
        waitDragUp = 6,
        desactiveDragUp = 7,
        dragDown = 8,
        takeCoins = 9,
        desactiveAllInput = 10,
        showIcons = 11,
        takePowerUps = 12,
        desactiveIndicadorMultiplier = 13,
        activeIndicadorCoin = 14,
        changeButtons = 15,
        waitPause = 16,
        changeCamera = 17,
        waitChangeCamera = 18,
        play = 19,
        waitPlay = 20,
        finish = 21,
        exit = 22,
    };
    // The time scale while the ride waits for a gesture: all but frozen.
    static constexpr float cSlowTime = 0.0001f;

    static void reflect(engine::TypeBuilder& t);

    void nextState();
    void setIman();
    void setMultiplicador();
    void addCoin();
    void setCollision();
    bool getIman() const { return _iman; }

    eTutorialState state() const { return _state; }
    GuiHudTutorial* hud() const { return _hud.get(); }
    engine::Object* skater() const { return _skater.get(); }

    float StreetWidth = 6.0f;

protected:
    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void enter(eTutorialState state);
    void leave(const char* why);
    // Waits in slow time until the HUD reports the lesson's gesture; one made earlier does not count.
    void waitForGesture();
    void after(float seconds);
    void showText(const char* text);
    void spawnObstacle(bool pJump);
    void spawnCoins(int posX, int despZ);
    void spawnPowerUps();
    void spawnObjects();
    void resetSkater();
    engine::Object* make(const engine::TemplateRef& ref, const engine::Vec3& at, engine::Object* parent = nullptr);

    eTutorialState _state = eTutorialState::init;
    engine::Handle<engine::Object> _skater;
    engine::Handle<TemplatesList> _templates;
    engine::Handle<GuiHudTutorial> _hud;
    bool _waitControl = false;
    bool _iman = false;
};
