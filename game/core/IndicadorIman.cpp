/*
 * Polls the run controller once a frame for the magnet's remaining seconds and drives two things
 * from that number: the bar's width and the icon's state. The icon is steady, blinking or hidden
 * by thresholds, and both helpers switch an object only when its active state differs from the
 * wanted one.
 */
#include "core/IndicadorIman.h"

#include "core/Game.h"
#include "engine/object.h"
#include "engine/time.h"

void IndicadorIman::reflect(engine::TypeBuilder& t) {
    t.field("_blink", &IndicadorIman::_blink);
    t.field("_active", &IndicadorIman::_active);
    t.field("_blinkTimer", &IndicadorIman::_blinkTimer);
    t.field("_iman", &IndicadorIman::_iman);
    t.field("_timer", &IndicadorIman::_timer);
    t.field("_timerFill", &IndicadorIman::_timerFill);
}

void IndicadorIman::onCreate() {
    _blink = false;
    _active = false;
    _blinkTimer = 0.0f;
    _game = Game::Instance();
}

void IndicadorIman::onUpdate() {
    const Game* game = _game.get();
    if (!game) return;
    const float t = game->getImanTimer();
    showTimer(t);
    if (t > cBlinkFrom) {
        _active = true;
        showIcon(true);
    } else if (t > cHideAt) {
        _active = false;
        // Frame time adds up here until a phase is over, then the icon flips and the count
        // restarts.
        _blinkTimer += time().deltaTime;
        if (_blinkTimer > cBlinkPhase) {
            _blinkTimer = 0.0f;
            _blink = !_blink;
        }
        showIcon(_blink);
    } else {
        _blink = false;
        showIcon(false);
    }
}

// The full length is learnt by watching the countdown: a jump from 0 to 10 sets _timerFull to 10,
// so 4 seconds left draw a width of 0.4.
void IndicadorIman::showTimer(float left) {
    if (left > _timerLast) _timerFull = left;  // a pickup: it grew since the last frame
    _timerLast = left;
    const bool shown = left > cHideAt && _timerFull > 0.0f;
    if (engine::Object* bar = _timer.get(); bar && bar->activeSelf() != shown) bar->setActive(shown);
    if (engine::MeshRenderer* fill = _timerFill.get(); fill && shown)
        fill->material().setFloat("_Width", left / _timerFull);
}

void IndicadorIman::showIcon(bool shown) {
    if (engine::Object* icon = _iman.get(); icon && icon->activeSelf() != shown) icon->setActive(shown);
}
