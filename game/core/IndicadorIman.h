#pragma once
// The magnet icon of the HUD: steady while the magnet has more than 2.5 seconds left, blinking
// with 0.15-second phases during its last 2.5 seconds, hidden when it is (nearly) over.
#include "engine/behaviour.h"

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

    engine::Handle<Game> _game;
    bool _blink = false;
    bool _active = false;
    float _blinkTimer = 0.0f;
    engine::Handle<engine::Object> _iman;
};
