package com.tarmiro.test;

import android.app.Activity;
import com.tarmiro.engine.EnginePlayer;

// Test double of our game-services wrapper (com.tarmiro.platform.GameServicesBridge): the same methods,
// outcomes the test sets, every call noted; sign-in and reports are answered from a thread of their
// own, as the SDK's callbacks are, and joined so that tests stay repeatable.
public class GameServicesDouble {
    private static final StringBuilder calls = new StringBuilder();
    private static boolean signInWorks = true;
    private static boolean signedIn = false;

    public void activate(Activity activity) {
        note("activate(" + (activity == EnginePlayer.currentActivity ? activity : "another activity") + ")");
    }

    public void authenticate(String answerTo) {
        note("authenticate(" + answerTo + ")");
        signedIn = signInWorks;
        answer(answerTo, "OnAuthenticated", signInWorks);
    }

    public boolean isAuthenticated() {
        note("isAuthenticated()");
        return signedIn;
    }

    public void showLeaderboard() {
        note("showLeaderboard()");
    }

    public void reportScore(int score, String leaderboardId, String answerTo) {
        note("reportScore(" + score + "," + leaderboardId + "," + answerTo + ")");
        answer(answerTo, "OnScoreReported", true);
    }

    public void set(boolean signInSucceeds) {
        synchronized (GameServicesDouble.class) {
            calls.setLength(0);
            signInWorks = signInSucceeds;
            signedIn = false;
        }
    }

    public String calls() {
        synchronized (GameServicesDouble.class) {
            return calls.toString();
        }
    }

    private static void answer(String answerTo, String handler, boolean outcome) {
        Thread t = new Thread(() -> EnginePlayer.sendMessage(answerTo, handler, outcome ? "true" : "false"));
        t.start();
        try {
            t.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    private static synchronized void note(String call) {
        calls.append(call).append('\n');
    }
}
