#pragma once
// The level owned of one power-up upgrade, one lit segment per level, with the price of the next
// level and a mark once every segment is lit.
#include <vector>

#include "engine/behaviour.h"
#include "engine/text.h"

class UpgradeLevelBar : public engine::Behaviour {
    ENGINE_BEHAVIOUR(UpgradeLevelBar)
public:
    static void reflect(engine::TypeBuilder& t);

    void setLevel(int pLevel, float pValor);

private:
    std::vector<engine::Handle<engine::Object>> _levels;
    engine::Handle<engine::TextLabel> _valor;
    engine::Handle<engine::Object> _upgraded;
};
