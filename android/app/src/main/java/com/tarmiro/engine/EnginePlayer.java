package com.tarmiro.engine;

import android.app.Activity;

// The engine's Java player class. Native code reads the running activity from "currentActivity"
// through the Java bridge (the advertising plugin is started with it; the save file's older private
// folder is asked of it), and Java code posts messages to scene objects through sendMessage, whose
// native side the engine binds when the game starts. Messages may be sent from any thread. The
// activity reports the screen's insets and the audio focus through the other two native methods,
// which the game's library exports under their JNI names.
public final class EnginePlayer {
    public static Activity currentActivity;

    private EnginePlayer() {}

    public static native void sendMessage(String objectName, String handler, String argument);

    // Pixels of the window that the system bars and a display cutout cover, from each edge.
    public static native void setSafeInsets(int top, int bottom, int left, int right);

    // Whether the game may sound: false while a call or another app holds the audio focus.
    public static native void setAudioFocus(boolean held);
}
