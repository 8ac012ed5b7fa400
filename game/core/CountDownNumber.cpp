/*
 * Carries one alpha value from setActive to the object's mesh and text: each update shows the
 * current value, then lowers it by the frame's time, and reset ends the fade by writing zero.
 */
#include "core/CountDownNumber.h"

#include "engine/mesh.h"
#include "engine/object.h"
#include "engine/text.h"
#include "engine/time.h"

void CountDownNumber::reflect(engine::TypeBuilder& t) {
    t.field("_active", &CountDownNumber::_active);
    t.field("_alpha", &CountDownNumber::_alpha);
    t.field("Active", &CountDownNumber::Active);
}

void CountDownNumber::onCreate() {
    // The fade begins from _alpha as it stands here, not from 1 as after setActive.
    _active = Active;
}

void CountDownNumber::setActive() {
    if (_active) return;
    _active = true;
    _alpha = 1.0f;
}

void CountDownNumber::reset() {
    _alpha = 0.0f;
    applyAlpha(0.0f);
    _active = false;
}

void CountDownNumber::onUpdate() {
    if (!_active) return;
    // Shown before it is lowered, so the first update after setActive draws full opacity however
    // long the frame was.
    applyAlpha(_alpha);
    _alpha -= time().deltaTime;
    if (_alpha < 0.0f) reset();
}

void CountDownNumber::applyAlpha(float alpha) {
    if (auto* mesh = object().getComponent<engine::MeshRenderer>()) {
        engine::Vec4 c = mesh->color();
        c.w = alpha;
        mesh->setColor(c);
    }
    if (auto* label = object().getComponent<engine::TextLabel>()) {
        engine::Vec4 c = label->color();
        c.w = alpha;
        label->setColor(c);
        engine::Vec4 o = label->outlineColor();
        o.w = alpha;
        label->setOutlineColor(o);
    }
}
