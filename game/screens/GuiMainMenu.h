#pragma once
// The hub of the menus: play (through the tutorial the first time, then through skater selection),
// the tutorial again, the daily street, the upgrade store, options, the leaderboard, the rating page,
// sharing and sound.
// There is no way out from here: the back key is read and ignored.
#include <string>

#include "engine/behaviour.h"
#include "engine/text.h"
#include "screens/GuiScreen.h"

class GuiMainMenu : public GuiScreen {
    ENGINE_BEHAVIOUR(GuiMainMenu)
public:
    static void reflect(engine::TypeBuilder& t);

    void play();
    void playTutorial();
    void goStore();
    void showOptions();
    void showLeaderboard();
    void rate();
    void share();
    void showSound();
    void changeSound();
    // Today's street, once it has been checked passable; until then the button is dimmed, says so, and
    // a tap does nothing.
    void playDaily();
    void showDaily();

protected:
    void onStart() override;
    void onUpdate() override;
    std::vector<Button> buttons() override;

private:
    bool networkReachable() const;

    engine::Handle<engine::Object> btn_sound;
    engine::Handle<engine::Object> btn_options;
    engine::Handle<engine::Object> btn_play;
    engine::Handle<engine::Object> btn_leaderboard;
    engine::Handle<engine::Object> btn_rate;
    engine::Handle<engine::Object> btn_share;
    engine::Handle<engine::Object> btn_store;
    engine::Handle<engine::Object> noSound;
    engine::Handle<engine::Object> btn_tutorial;
    engine::Handle<engine::Object> btn_daily;
    engine::Handle<engine::TextLabel> _dailyStatus;
    // The button's line below its title: while the street is checked, when no street of the day got
    // through, before the day's first attempt, and ahead of the day's best.
    std::string _dailyChecking;
    std::string _dailyUnavailable;
    std::string _dailyReady;
    std::string _dailyBest;
    enum class DailyShown { unknown, checking, none, ready };
    DailyShown _dailyShown = DailyShown::unknown;
};
