package com.tarmiro.test;

import android.app.Activity;
import com.tarmiro.engine.EnginePlayer;

// Test double of our consent wrapper (com.tarmiro.platform.ConsentSdkBridge): the same methods, answers
// the test sets, every call noted, and the request answered from a thread of its own, as an SDK's
// callback is; joined so that tests stay repeatable.
public class ConsentSdkDouble {
    private static final StringBuilder calls = new StringBuilder();
    private static String answer = "OnConsentInfoUpdated";
    private static int dialogDue = 0;
    private static int zone = 0;

    public void requestConsentInfoUpdate(String appKey, Activity activity, String answerTo) {
        note("request(" + appKey + "," + (activity == EnginePlayer.currentActivity ? activity : "another activity") + ","
                + answerTo + ")");
        Thread t = new Thread(() -> EnginePlayer.sendMessage(answerTo, answer, "the SDK's reason"));
        t.start();
        try {
            t.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    public int shouldShowDialog() {
        note("shouldShowDialog()");
        return dialogDue;
    }

    public int consentZone() {
        note("consentZone()");
        return zone;
    }

    public void set(String answerHandler, int due, int consentZone) {
        synchronized (ConsentSdkDouble.class) {
            calls.setLength(0);
            answer = answerHandler;
            dialogDue = due;
            zone = consentZone;
        }
    }

    public String calls() {
        synchronized (ConsentSdkDouble.class) {
            return calls.toString();
        }
    }

    private static synchronized void note(String call) {
        calls.append(call).append('\n');
    }
}
