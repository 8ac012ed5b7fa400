/*
 * Plays two independent timed effects, a scale bump and a rising, fading label, in real time so
 * that slowed play does not stretch them. coinGained restarts them by zeroing their ages; an age
 * past its duration means idle. onStart records the authored look, and each frame is computed from
 * that, so restarts do not accumulate.
 */
#include "core/CoinsGainHud.h"

#include <cmath>

#include "engine/object.h"
#include "engine/portable_math.h"
#include "engine/time.h"

void CoinsGainHud::reflect(engine::TypeBuilder& t) {
    t.field("_coinsFigure", &CoinsGainHud::_coinsFigure);
    t.field("_gain", &CoinsGainHud::_gain);
    t.field("_bumpSeconds", &CoinsGainHud::_bumpSeconds);
    t.field("_bumpScale", &CoinsGainHud::_bumpScale);
    t.field("_gainSeconds", &CoinsGainHud::_gainSeconds);
    t.field("_gainRise", &CoinsGainHud::_gainRise);
}

void CoinsGainHud::onStart() {
    if (engine::Object* figure = _coinsFigure.get()) _figureScale = figure->localScale();
    if (engine::TextLabel* gain = _gain.get()) {
        _gainPosition = gain->object().localPosition();
        _gainColor = gain->color();
        _gainOutline = gain->outlineColor();
        gain->object().setActive(false);
    }
}

void CoinsGainHud::coinGained(int amount) {
    _bumpAge = 0.0f;
    // A single coin only bumps; a label still rising from an earlier gain carries on.
    if (amount <= 1) return;
    engine::TextLabel* gain = _gain.get();
    if (!gain) return;
    _gainText = "+" + std::to_string(amount);
    gain->setText(_gainText);
    gain->object().setActive(true);
    _gainAge = 0.0f;
}

void CoinsGainHud::onUpdate() {
    const float dt = time().unscaledDeltaTime;
    // The age is tested before it advances, so one last pass with t clamped to 1 puts back the
    // authored scale.
    if (engine::Object* figure = _coinsFigure.get(); figure && _bumpAge <= _bumpSeconds) {
        _bumpAge += dt;
        // Up at once, then back down along half a sine.
        const float t = std::fmin(_bumpAge / _bumpSeconds, 1.0f);
        figure->setLocalScale(_figureScale *
                              (1.0f + (_bumpScale - 1.0f) * engine::portable::sin(3.1415927f * (1.0f - t) * 0.5f)));
    }
    engine::TextLabel* gain = _gain.get();
    if (!gain || _gainAge > _gainSeconds) return;
    _gainAge += dt;
    if (_gainAge > _gainSeconds) {
        gain->object().setActive(false);
        return;
    }
    const float t = _gainAge / _gainSeconds;
    gain->object().setLocalPosition(_gainPosition + engine::Vec3(0.0f, _gainRise * t, 0.0f));
    // Solid for the first half, then fading out.
    const float alpha = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
    // Scales the authored alpha: at t = 0.75 a colour with alpha 0.8 shows at 0.4.
    gain->setColor({_gainColor.x, _gainColor.y, _gainColor.z, _gainColor.w * alpha});
    gain->setOutlineColor({_gainOutline.x, _gainOutline.y, _gainOutline.z, _gainOutline.w * alpha});
}
