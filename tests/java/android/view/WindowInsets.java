package android.view;

// Stands in for the Android SDK's WindowInsets: what the system bars and a display cutout cover.
public class WindowInsets {
    public int getSystemWindowInsetTop() {
        return 0;
    }

    public int getSystemWindowInsetBottom() {
        return 0;
    }

    public int getSystemWindowInsetLeft() {
        return 0;
    }

    public int getSystemWindowInsetRight() {
        return 0;
    }

    public DisplayCutout getDisplayCutout() {
        return null;
    }
}
