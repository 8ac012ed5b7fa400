package com.quibo;

// What the tests read and set on the plugin double, through instance methods the engine's bridge can call.
public class QbAdsProbe {
    static final StringBuilder calls = new StringBuilder();
    static boolean failConstruction = false;
    static boolean loadingDone = false;
    static boolean rewardedReady = false;
    static boolean throwOnExitGame = false;
    static String rewardedAnswer = "true";

    static synchronized void record(String call) {
        calls.append(call).append('\n');
    }

    public String calls() {
        synchronized (QbAdsProbe.class) {
            return calls.toString();
        }
    }

    public void reset() {
        resetAll();
    }

    private static synchronized void resetAll() {
        calls.setLength(0);
        failConstruction = false;
        loadingDone = false;
        rewardedReady = false;
        throwOnExitGame = false;
        rewardedAnswer = "true";
    }

    public void setFailConstruction(boolean value) { failConstruction = value; }
    public void setLoadingDone(boolean value) { loadingDone = value; }
    public void setRewardedReady(boolean value) { rewardedReady = value; }
    public void setThrowOnExitGame(boolean value) { throwOnExitGame = value; }
    public void setRewardedAnswer(String value) { rewardedAnswer = value; }
}
