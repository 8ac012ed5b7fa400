package android.content;

// Stands in for the Android SDK's context on desktop runs: the members the game's Java sources use.
// The stand-in offers no system services.
public class Context {
    public static final String VIBRATOR_SERVICE = "vibrator";

    public Object getSystemService(String name) {
        return null;
    }
}
