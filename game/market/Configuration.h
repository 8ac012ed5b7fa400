#pragma once
// The player's settings and progress flags, kept in the preferences store under fixed keys, and the
// current screen, kept in memory only (one a world).
#include <cstdint>

#include "market/eSkaterType.h"

enum class eScene : std::int32_t { mainmenu = 0, gameover = 1, ingame = 2, skaterselection = 3, tutorial = 4 };
enum class eInputMode : std::int32_t { gestures = 0, buttons = 1 };

class Configuration {
public:
    static Configuration& Instance();

    int getCamara() const;
    void setCamara(int pType);
    eInputMode getInputMode() const;
    void setInputMode(eInputMode pMode);
    eSkaterType getSkaterType() const;
    void setSkaterType(eSkaterType pType);
    bool getSound() const;
    bool changeSound();
    // Vibration on a crash and a power-up (the gamepad's rumble on a desktop); on unless turned off.
    bool getHaptics() const;
    bool changeHaptics();
    bool getTutorialShowed() const;
    void setTutorialShowed();
    int getBestScore() const;
    void reportScore(int pScore);
    bool getInputSelectionShowed() const;
    void setInputSelectionShowed();
    bool getLoginLeaderboardShowed() const;
    void setLoginLeaderboardShowed();

    void setInMainMenu() { _scene = eScene::mainmenu; }
    void setInGameOver() { _scene = eScene::gameover; }
    void setInGame() { _scene = eScene::ingame; }
    void setIntutorial() { _scene = eScene::tutorial; }
    void setInSkaterSelection() { _scene = eScene::skaterselection; }
    eScene getScene() const { return _scene; }

    // Wipes the preferences store and the inventory.
    void resetGame();

private:
    Configuration() = default;
    eScene _scene = eScene::mainmenu;
};
