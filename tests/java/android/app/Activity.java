package android.app;

import android.content.Context;
import android.content.res.AssetManager;
import android.os.Bundle;
import android.view.Window;
import java.io.File;

// Stands in for the Android SDK's activity on desktop runs: only the members the game's Java sources
// use, with the SDK's signatures, so that javac checks those sources here as the SDK would.
public class Activity extends Context {
    private final Window window = new Window();

    public Activity() {}

    protected void onCreate(Bundle savedInstanceState) {}

    protected void onResume() {}

    protected void onPause() {}

    protected void onDestroy() {}

    public void onWindowFocusChanged(boolean hasFocus) {}

    public Window getWindow() {
        return window;
    }

    private final AssetManager assets = new AssetManager();

    public AssetManager getAssets() {
        return assets;
    }

    // A device answers the app's private folder; the stand-in has none.
    public File getFilesDir() {
        return null;
    }
}
