#pragma once
// The end of a run for good: the run's coins, distance and score, the best score, and the ways on
// (retry, main menu, leaderboard, options, sound). Above them the run's coins count up on a figure of
// their own, and a run that beat the best gets its banner and fanfare when the count is done.
//
// After a daily attempt (no continue was offered) the score and best rows show the day's best, its
// distance and coins, and the leaderboard's button, which the attempt did not report to, gives way to
// one that exports the attempt's recording as a file that `tarmiro --input FILE` replays.
#include <string>

#include "engine/behaviour.h"
#include "engine/text.h"
#include "platform/IQBListener.h"
#include "screens/GuiScreen.h"

class GuiGameOver : public GuiScreen, public IQBListener {
    ENGINE_BEHAVIOUR(GuiGameOver)
public:
    static void reflect(engine::TypeBuilder& t);

    void showScores();
    void showSound();
    void changeSound();
    void showOptions();
    void loadMainMenu();
    void restartGame();
    void delayedRestartGame();
    void showLeaderboard();
    void exportRecording();
    // The attempt ridden again from its recording, in the run scene, ending at its crash.
    void watchAttempt();
    void back() override { loadMainMenu(); }
    void OnAdClose(Placements, bool) override {}

protected:
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    std::vector<Button> buttons() override;

private:
    void showNumber(engine::TextLabel* label, int value);
    void countUp();
    void showDaily();

    engine::Handle<engine::Object> btn_retry;
    engine::Handle<engine::Object> btn_menu;
    engine::Handle<engine::Object> btn_leaderboard;
    engine::Handle<engine::Object> btn_config;
    engine::Handle<engine::Object> btn_sound;
    engine::Handle<engine::Object> noSound;
    engine::Handle<engine::TextLabel> text_coins;
    engine::Handle<engine::TextLabel> text_distance;
    engine::Handle<engine::TextLabel> text_score;
    engine::Handle<engine::TextLabel> text_bestscore;
    bool _calledFromPaused = false;
    engine::Handle<engine::TextLabel> _coinsCountUp;
    engine::Handle<engine::Object> _newBestBanner;
    float _countUpSeconds = 0.9f;
    float _countUpAge = 0.0f;
    int _countUpShown = -1;
    bool _countUpDone = false;
    engine::Handle<engine::Object> btn_export;
    engine::Handle<engine::Object> btn_watch;
    engine::Handle<engine::TextLabel> _exportNotice;
    engine::Handle<engine::TextLabel> _scoreName;
    engine::Handle<engine::TextLabel> _bestName;
    std::string _dailyScoreName;
    std::string _dailyBestName;
    std::string _exportedTo;  // ahead of the exported file's name
};
