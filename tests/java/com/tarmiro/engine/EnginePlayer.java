package com.tarmiro.engine;

import android.app.Activity;

// Desktop twin of the engine's Java player class: it holds the running activity and lets Java code send
// messages to scene objects (the native method is bound by the engine's Java bridge).
public class EnginePlayer {
    public static Activity currentActivity = new Activity("TestActivity");

    public static native void sendMessage(String objectName, String handler, String argument);
}
