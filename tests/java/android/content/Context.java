package android.content;

// Stands in for the Android SDK's Context: the system services the game's activity asks for.
public class Context {
    public static final String AUDIO_SERVICE = "audio";
    public static final String VIBRATOR_SERVICE = "vibrator";

    // A device answers its service; the stand-in has none.
    public Object getSystemService(String name) {
        return null;
    }
}
