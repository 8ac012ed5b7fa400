package com.tarmiro.platform;

import android.app.Activity;
import com.tarmiro.engine.EnginePlayer;

// What the game-services manager asks of the game-services SDK, through the engine's Java bridge:
// become the social platform, sign the local player in, tell whether the player is signed in, show the
// leaderboard screen and report a score. Sign-in and score reports are answered later by a message to
// the manager's scene object: "OnAuthenticated" and "OnScoreReported", with "true" or "false".
//
// The game-services SDK itself is not part of this repository (see docs/android.md): until it is
// linked and called from here, sign-in fails, so no score is sent and no leaderboard opens.
public class GameServicesBridge {
    public GameServicesBridge() {}

    public void activate(Activity activity) {}

    public void authenticate(String answerTo) {
        EnginePlayer.sendMessage(answerTo, "OnAuthenticated", "false");
    }

    public boolean isAuthenticated() {
        return false;
    }

    public void showLeaderboard() {}

    public void reportScore(int score, String leaderboardId, String answerTo) {
        EnginePlayer.sendMessage(answerTo, "OnScoreReported", "false");
    }
}
