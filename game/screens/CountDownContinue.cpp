/*
 * Counts down by adding up frame time and writes each new number to the label. Starting the object
 * or calling reset begins a count. Reaching zero clears the active flag, which getFinish exposes
 * to whoever polls it.
 */
#include "screens/CountDownContinue.h"

#include <string>

#include "engine/time.h"

void CountDownContinue::reflect(engine::TypeBuilder& t) {
    t.field("_text", &CountDownContinue::_text);
    t.field("_timer", &CountDownContinue::_timer);
    t.field("_active", &CountDownContinue::_active);
    t.field("_paused", &CountDownContinue::_paused);
    t.field("_count", &CountDownContinue::_count);
}

void CountDownContinue::onStart() {
    reset();
}

// Leaves _paused alone: a count restarted while paused shows 10 and stands still until
// setPaused(false).
void CountDownContinue::reset() {
    _count = 10;
    _timer = 0.0f;
    _active = true;
    showCount();
}

void CountDownContinue::onUpdate() {
    if (!_active) return;
    if (!_paused) _timer += time().deltaTime;
    // The timer starts again from 0, not from the overshoot, so each number lasts a little over a second.
    if (_timer > cNumberTime) {
        _timer = 0.0f;
        _count -= 1;
        showCount();
        if (_count == 0) _active = false;
    }
}

void CountDownContinue::showCount() {
    if (auto* label = _text.get()) label->setText(std::to_string(_count));
}
