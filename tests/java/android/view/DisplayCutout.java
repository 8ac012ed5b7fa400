package android.view;

// Stands in for the Android SDK's DisplayCutout: the safe insets around a notch or a camera hole.
public class DisplayCutout {
    public int getSafeInsetTop() {
        return 0;
    }

    public int getSafeInsetBottom() {
        return 0;
    }

    public int getSafeInsetLeft() {
        return 0;
    }

    public int getSafeInsetRight() {
        return 0;
    }
}
