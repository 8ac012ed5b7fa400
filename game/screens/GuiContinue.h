#pragma once
// The continue offer after a lost run: pay coins or watch a rewarded video to ride on from the same
// distance, under a ten-second countdown; skip, back or the end of the countdown end the run.
#include "engine/behaviour.h"
#include "engine/text.h"
#include "platform/IQBListener.h"
#include "screens/GuiScreen.h"

class CountDownContinue;

class GuiContinue : public GuiScreen, public IQBListener {
    ENGINE_BEHAVIOUR(GuiContinue)
public:
    static void reflect(engine::TypeBuilder& t);

    void mostrarVideo();
    void setIngameCoins();
    void setIngameVideo();
    void delayedSetIngameCoins();
    void delayedSetIngameVideo();
    void setGameOver();
    void back() override { setGameOver(); }
    void OnAdClose(Placements placement, bool result) override;

protected:
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    std::vector<Button> buttons() override;

private:
    // A continue already on its way (its delayed call pending) takes no second one.
    bool continuing() const;
    void centre(engine::Object* button);

    engine::Handle<engine::Object> btn_coins;
    engine::Handle<engine::Object> btn_play_video;
    engine::Handle<engine::Object> btn_skip;
    engine::Handle<engine::TextLabel> text_coins;
    engine::Handle<engine::TextLabel> textCoinsTotal;
    engine::Handle<CountDownContinue> _countdown;
    bool _startCounter = false;
};
