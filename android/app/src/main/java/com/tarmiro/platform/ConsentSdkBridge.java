package com.tarmiro.platform;

import android.app.Activity;
import com.tarmiro.engine.EnginePlayer;

// What the game's privacy manager asks of the consent-management SDK, through the engine's Java
// bridge: one request for fresh consent information with the app's key, answered later by a message
// to the manager's scene object ("OnConsentInfoUpdated", or "OnConsentInfoUpdateFailed" with the
// reason), then whether a consent dialog is due and the user's zone. The codes are those the native
// side reads: dialog due 0 unknown, 1 yes, 2 no; zone 0 unknown, 1 none, 2 GDPR, 3 CCPA.
//
// The consent SDK itself is not part of this repository (see docs/android.md): until it is linked and
// called from here, every request fails, and the privacy manager then shows the GDPR dialog, which
// asks the user rather than assume an answer.
public class ConsentSdkBridge {
    public static final int UNKNOWN = 0;

    public ConsentSdkBridge() {}

    public void requestConsentInfoUpdate(String appKey, Activity activity, String answerTo) {
        EnginePlayer.sendMessage(answerTo, "OnConsentInfoUpdateFailed", "no consent SDK in this build");
    }

    public int shouldShowDialog() {
        return UNKNOWN;
    }

    public int consentZone() {
        return UNKNOWN;
    }
}
