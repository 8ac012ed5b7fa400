package android.os;

// Stands in for the Android SDK's vibrator: the members the game's activity uses, with the SDK's
// signatures.
public abstract class Vibrator {
    public abstract boolean hasVibrator();

    public abstract void vibrate(long milliseconds);
}
