#pragma once
// Skater selection: one skater at a time as a live model with its two-line name, browsed up to the
// blocked placeholder, bought with coins while locked and taken into a run once owned. The skater
// shown is stored at once as the skater of the next run.
#include "core/TemplatesList.h"
#include "engine/behaviour.h"
#include "engine/text.h"
#include "market/eSkaterType.h"
#include "screens/GuiScreen.h"

class GuiSkaterSelection : public GuiScreen {
    ENGINE_BEHAVIOUR(GuiSkaterSelection)
public:
    static void reflect(engine::TypeBuilder& t);

    // How the model is turned toward the player.
    static constexpr float cModelYaw = 120.0f;

    void back() override;
    void play();
    void goStore();
    void showCoins();
    void showSound();
    void changeSound();
    void buySkater();
    void changeSkater(bool pNext);
    void createSkater();

    eSkaterType skaterType() const { return _skaterType; }
    engine::Object* skaterModel() const { return _skater.get(); }

protected:
    void onStart() override;
    void onUpdate() override { leerTouch(); }
    void onDestroy() override;
    std::vector<Button> buttons() override;

private:
    void showNumber(engine::TextLabel* label, double value);
    void destroySkater();

    engine::Handle<engine::Object> btn_sound;
    engine::Handle<engine::Object> btn_back;
    engine::Handle<engine::Object> btn_play;
    engine::Handle<engine::Object> btn_next;
    engine::Handle<engine::Object> btn_prev;
    engine::Handle<engine::Object> btn_buy;
    engine::Handle<engine::Object> btn_store;
    engine::Handle<engine::Object> noSound;
    engine::Handle<engine::TextLabel> _coins;
    engine::Handle<engine::TextLabel> _nombre;
    engine::Handle<engine::TextLabel> _nombre2;
    engine::Handle<engine::Object> _candado;
    engine::Handle<engine::Object> _candadoBloqueado;
    engine::Handle<engine::TextLabel> _valor;
    engine::Handle<engine::Object> _skater;
    engine::Handle<TemplatesList> _templates;
    eSkaterType _skaterType = eSkaterType::skater0;
};
