#pragma once
// The HUD's answer to a coin: the coin figure bumps, and a "+N" rises beside it when the coin
// counted more than one (a multiplier above 1). It only shows: the figure's text is LabelsHud's.
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/text.h"

class CoinsGainHud : public engine::Behaviour {
    ENGINE_BEHAVIOUR(CoinsGainHud)
public:
    static void reflect(engine::TypeBuilder& t);

    void coinGained(int amount);

protected:
    void onStart() override;
    void onUpdate() override;

private:
    engine::Handle<engine::Object> _coinsFigure;  // what bumps: the coin count with its icon
    engine::Handle<engine::TextLabel> _gain;      // the "+N", hidden between gains
    float _bumpSeconds = 0.18f;
    float _bumpScale = 1.35f;
    float _gainSeconds = 0.7f;
    float _gainRise = 0.45f;  // GUI units the "+N" rises over its time
    float _bumpAge = 1e9f;
    float _gainAge = 1e9f;
    engine::Vec3 _figureScale{1.0f};
    engine::Vec3 _gainPosition{0.0f};
    engine::Vec4 _gainColor{1.0f};
    engine::Vec4 _gainOutline{0.0f};
    std::string _gainText;
};
