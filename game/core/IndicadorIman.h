#pragma once
// The magnet icon of the HUD: steady while the magnet has more than 2.5 seconds left, blinking
// with 0.15-second phases during its last 2.5 seconds, hidden when it is (nearly) over. Beside it a
// bar shows the time left, full at the latest pickup, steady while the magnet runs.
#include "engine/behaviour.h"
#include "engine/mesh.h"

class Game;

class IndicadorIman : public engine::Behaviour {
    ENGINE_BEHAVIOUR(IndicadorIman)
public:
    static constexpr float cBlinkFrom = 2.5f;    // seconds left when the blinking starts
    static constexpr float cHideAt = 0.1f;       // seconds left from which the icon is hidden
    static constexpr float cBlinkPhase = 0.15f;  // seconds the icon stays on or off while blinking

    static void reflect(engine::TypeBuilder& t);

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    void showIcon(bool shown);
    void showTimer(float left);

    engine::Handle<Game> _game;
    bool _blink = false;
    bool _active = false;
    float _blinkTimer = 0.0f;
    engine::Handle<engine::Object> _iman;
    engine::Handle<engine::Object> _timer;            // the bar with its backing, shown while the magnet runs
    engine::Handle<engine::MeshRenderer> _timerFill;  // the filled part ("_Width")
    float _timerFull = 0.0f;                          // the time left just after the latest pickup
    float _timerLast = 0.0f;
};
