package com.tarmiro.engine;

import android.app.Activity;

// The engine's Java player class. Native code reads the running activity from "currentActivity"
// through the Java bridge (the advertising plugin is started with it; the save file's older private
// folder is asked of it), and Java code posts messages to scene objects through sendMessage, whose
// native side the engine binds when the game starts. Messages may be sent from any thread.
public final class EnginePlayer {
    public static Activity currentActivity;

    private EnginePlayer() {}

    public static native void sendMessage(String objectName, String handler, String argument);
}
