package android.os;

// Stands in for the Android SDK's Build: the running API level, here the game's lowest.
public class Build {
    public static class VERSION {
        public static final int SDK_INT = 24;
    }

    public static class VERSION_CODES {
        public static final int P = 28;
    }
}
