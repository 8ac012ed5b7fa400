#pragma once
// The upgrade store: the magnet and the multiplier, one level at a time up to the top level, with
// the coin stock. Back returns to the screen it was opened from, which the current-screen value
// still names because this screen leaves it alone.
#include <string_view>

#include "engine/behaviour.h"
#include "engine/text.h"
#include "screens/GuiScreen.h"

class UpgradeLevelBar;

class GuiStore : public GuiScreen {
    ENGINE_BEHAVIOUR(GuiStore)
public:
    static void reflect(engine::TypeBuilder& t);

    static constexpr int cTopLevel = 5;

    void back() override;
    void changeSound();
    void showSound();
    void showCoins();
    void showUpgradeLevels();
    void buyUpgrade(std::string_view pId);

protected:
    void onStart() override;
    void onUpdate() override { leerTouch(); }
    std::vector<Button> buttons() override;

private:
    void showLevel(engine::Object* button, std::string_view pId);

    engine::Handle<engine::Object> btn_sound;
    engine::Handle<engine::Object> noSound;
    engine::Handle<engine::Object> btn_back;
    engine::Handle<engine::Object> btn_buyIman;
    engine::Handle<engine::Object> btn_buyMultiplicador;
    engine::Handle<engine::TextLabel> _coins;
};
