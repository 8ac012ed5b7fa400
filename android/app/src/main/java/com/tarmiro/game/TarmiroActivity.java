package com.tarmiro.game;

import android.content.Context;
import android.os.Bundle;
import android.os.Vibrator;
import android.view.View;
import android.view.WindowManager;
import com.tarmiro.engine.EnginePlayer;
import org.libsdl.app.SDLActivity;

// The game's activity: SDL's activity (it loads libSDL2.so and libmain.so and runs the game on its own
// thread), made the engine's current activity before the game starts, held in portrait by the
// manifest, full screen and immersive, with the screen kept on while the game is in front.
public class TarmiroActivity extends SDLActivity {
    private static final int IMMERSIVE = View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY | View.SYSTEM_UI_FLAG_FULLSCREEN
            | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION | View.SYSTEM_UI_FLAG_LAYOUT_STABLE
            | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        // Native code reads this as soon as it starts, which super.onCreate sets going.
        EnginePlayer.currentActivity = this;
        super.onCreate(savedInstanceState);
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
        hideSystemBars();
    }

    // The bars come back when the player swipes from an edge or after a dialog: hide them again.
    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        if (hasFocus) hideSystemBars();
    }

    @Override
    protected void onDestroy() {
        if (EnginePlayer.currentActivity == this) EnginePlayer.currentActivity = null;
        super.onDestroy();
    }

    // A short buzz on a crash or a power-up, called by native code through the Java bridge.
    public void vibrate(int milliseconds) {
        Vibrator vibrator = (Vibrator) getSystemService(Context.VIBRATOR_SERVICE);
        if (vibrator == null || !vibrator.hasVibrator()) return;
        vibrator.vibrate(milliseconds);
    }

    private void hideSystemBars() {
        getWindow().getDecorView().setSystemUiVisibility(IMMERSIVE);
    }
}
