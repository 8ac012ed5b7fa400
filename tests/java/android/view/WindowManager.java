package android.view;

// Stands in for the Android SDK's WindowManager: the window flags the game sets, with the SDK's values.
public interface WindowManager {
    class LayoutParams {
        public static final int FLAG_KEEP_SCREEN_ON = 0x00000080;
        public int flags;
    }
}
