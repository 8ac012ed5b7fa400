package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;

// Stands in for SDL2's Java activity (android-project/app/src/main/java in SDL's source release): the
// members the game's activity overrides, with SDL's signatures. On a device SDL's own class is built
// in its place.
public class SDLActivity extends Activity {
    // SDL's own starts true and turns false once the native libraries have loaded.
    public static boolean mBrokenLibraries = true;

    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    @Override
    protected void onResume() {}

    @Override
    protected void onPause() {}

    @Override
    protected void onCreate(Bundle savedInstanceState) {}

    @Override
    protected void onDestroy() {}

    @Override
    public void onWindowFocusChanged(boolean hasFocus) {}
}
