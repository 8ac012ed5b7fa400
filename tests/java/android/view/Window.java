package android.view;

// Stands in for the Android SDK's Window: its flags and its decor view.
public class Window {
    private final WindowManager.LayoutParams attributes = new WindowManager.LayoutParams();
    private final View decorView = new View();

    public void addFlags(int flags) {
        attributes.flags |= flags;
    }

    public WindowManager.LayoutParams getAttributes() {
        return attributes;
    }

    public View getDecorView() {
        return decorView;
    }
}
