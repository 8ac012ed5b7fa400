/*
 * Plays the countdown from a single timer: every update adds the frame's time, works out the
 * current step and starts that step's image, which then fades by itself. Calling reset rewinds the
 * timer and clears the digits and the go sign.
 */
#include "core/CountDown.h"

#include "core/CountDownNumber.h"
#include "engine/object.h"
#include "engine/time.h"

void CountDown::reflect(engine::TypeBuilder& t) {
    t.field("_bg", &CountDown::_bg);
    t.field("_1", &CountDown::_1);
    t.field("_2", &CountDown::_2);
    t.field("_3", &CountDown::_3);
    t.field("_go", &CountDown::_go);
    t.field("_timer", &CountDown::_timer);
    t.field("_active", &CountDown::_active);
}

void CountDown::reset() {
    _timer = 0.0f;
    _active = true;
    for (auto* image : {_1.get(), _2.get(), _3.get(), _go.get()})
        if (image) image->reset();
}

void CountDown::onUpdate() {
    if (!_active) return;
    _timer += time().deltaTime;
    auto start = [](const engine::Handle<CountDownNumber>& image) {
        if (auto* i = image.get()) i->setActive();
    };
    // At 2.4 seconds the step is 2.4, which starts _2. Between 5 and 6 nothing is started, so the
    // last fade can end before the overlay is switched off.
    const float step = _timer / cNumberTime;
    if (step < 1.0f)
        start(_bg);
    else if (step < 2.0f)
        start(_3);
    else if (step < 3.0f)
        start(_2);
    else if (step < 4.0f)
        start(_1);
    else if (step < 5.0f)
        start(_go);
    else if (step > 6.0f)
        object().setActive(false);
}
