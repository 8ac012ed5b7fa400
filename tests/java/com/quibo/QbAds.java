package com.quibo;

import android.app.Activity;
import com.tarmiro.engine.EnginePlayer;

// Test double of the native advertising plugin. It records every call in QbAdsProbe and answers the
// moments the game waits for by sending messages to the bridge's scene object from another thread, as the
// real plugin does.
public class QbAds {
    public QbAds() {
        if (QbAdsProbe.failConstruction) throw new IllegalStateException("plugin unavailable");
        QbAdsProbe.record("<init>");
    }

    public void initialize(String game, Activity activity, boolean consent, String mediation) {
        String who = activity == EnginePlayer.currentActivity ? activity.toString() : "another activity";
        QbAdsProbe.record("initialize(" + game + "," + who + "," + consent + "," + mediation + ")");
        answer("onInitializationComplete", null);
    }

    public boolean loading() {
        QbAdsProbe.record("loading()");
        return QbAdsProbe.loadingDone;
    }

    public int getIntProperty(String key, int defaultValue) {
        QbAdsProbe.record("getIntProperty(" + key + "," + defaultValue + ")");
        return key.equals("level") ? 42 : defaultValue;
    }

    public String getStringProperty(String key, String defaultValue) {
        QbAdsProbe.record("getStringProperty(" + key + "," + defaultValue + ")");
        return key.equals("greeting") ? "hola" : defaultValue;
    }

    public void enterGame() { QbAdsProbe.record("enterGame()"); }

    public void exitGame() {
        QbAdsProbe.record("exitGame()");
        if (QbAdsProbe.throwOnExitGame) throw new RuntimeException("exitGame failed");
    }

    public boolean isRewardedAvailable() {
        QbAdsProbe.record("isRewardedAvailable()");
        return QbAdsProbe.rewardedReady;
    }

    // The binding must never ask this: it reports no interstitial whatever the plugin holds.
    public boolean isInterstitialAvailable() {
        QbAdsProbe.record("isInterstitialAvailable()");
        return true;
    }

    public void showRewarded() {
        QbAdsProbe.record("showRewarded()");
        answer("onAdRewardedClosedResult", QbAdsProbe.rewardedAnswer);
    }

    public void showInterstitial() {
        QbAdsProbe.record("showInterstitial()");
        answer("onAdInterstitialClosedResult", "true");
    }

    public void onLoaded() {
        QbAdsProbe.record("onLoaded()");
        answer("onAdLoadClosedResult", "true");
    }

    public void onLose() {
        QbAdsProbe.record("onLose()");
        answer("onAdLoseClosedResult", "true");
    }

    public void onWin() {
        QbAdsProbe.record("onWin()");
        answer("onAdWinClosedResult", "true");
    }

    public void onShare() { QbAdsProbe.record("onShare()"); }

    public boolean rateAvailable() {
        QbAdsProbe.record("rateAvailable()");
        return true;
    }

    // Posts from a thread of its own, like the plugin's SDK callbacks; joined so that tests stay repeatable.
    private static void answer(String handler, String argument) {
        Thread t = new Thread(() -> EnginePlayer.sendMessage("QbAds", handler, argument));
        t.start();
        try {
            t.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
