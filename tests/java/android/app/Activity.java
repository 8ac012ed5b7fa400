package android.app;

// Stands in for the Android SDK's activity class on desktop test runs.
public class Activity {
    public final String name;

    public Activity(String name) {
        this.name = name;
    }
}
