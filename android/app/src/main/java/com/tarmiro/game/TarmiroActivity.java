package com.tarmiro.game;

import android.content.Context;
import android.media.AudioManager;
import android.os.Build;
import android.os.Bundle;
import android.os.Vibrator;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;
import android.view.WindowManager;
import com.tarmiro.engine.EnginePlayer;
import org.libsdl.app.SDLActivity;

// The game's activity: SDL's activity (it loads libmain.so, which holds SDL and the game, and runs the
// game on its own thread), made the engine's current activity before the game starts, held in portrait
// by the manifest and by the game's window, full screen and immersive, with the screen kept on while
// the game is in front. It tells the game the insets a notch or the system bars take from the screen,
// and whether the game may sound: the music stops while a call or another app holds the audio focus.
public class TarmiroActivity extends SDLActivity implements AudioManager.OnAudioFocusChangeListener {
    private static final int IMMERSIVE = View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY | View.SYSTEM_UI_FLAG_FULLSCREEN
            | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION | View.SYSTEM_UI_FLAG_LAYOUT_STABLE
            | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION;

    // SDL is linked into the game's library: there is no libSDL2.so to load.
    @Override
    protected String[] getLibraries() {
        return new String[] {"main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        // Native code reads this as soon as it starts, which super.onCreate sets going.
        EnginePlayer.currentActivity = this;
        super.onCreate(savedInstanceState);
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
        getWindow().getDecorView().setOnApplyWindowInsetsListener((view, insets) -> {
            reportInsets(insets);
            return view.onApplyWindowInsets(insets);
        });
        hideSystemBars();
    }

    @Override
    protected void onResume() {
        super.onResume();
        AudioManager audio = (AudioManager) getSystemService(Context.AUDIO_SERVICE);
        // The request that every API level from 24 on answers; the answer comes here and later changes
        // come through onAudioFocusChange.
        boolean granted = audio != null
                && audio.requestAudioFocus(this, AudioManager.STREAM_MUSIC, AudioManager.AUDIOFOCUS_GAIN)
                        == AudioManager.AUDIOFOCUS_REQUEST_GRANTED;
        tellAudioFocus(granted);
    }

    @Override
    protected void onPause() {
        AudioManager audio = (AudioManager) getSystemService(Context.AUDIO_SERVICE);
        if (audio != null) audio.abandonAudioFocus(this);
        super.onPause();
    }

    // A call or another app's sound takes the focus, for good or for a while; the game is silent until
    // it comes back (ducking under a navigation voice would leave the music over it).
    @Override
    public void onAudioFocusChange(int change) {
        tellAudioFocus(change == AudioManager.AUDIOFOCUS_GAIN);
    }

    // The bars come back when the player swipes from an edge or after a dialog: hide them again.
    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        if (hasFocus) hideSystemBars();
    }

    // SDL's onDestroy waits for the game's thread to end; until then native code may still read the
    // current activity.
    @Override
    protected void onDestroy() {
        super.onDestroy();
        if (EnginePlayer.currentActivity == this) EnginePlayer.currentActivity = null;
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

    // What the system bars that show and a display cutout take from each edge, in the window's pixels.
    private void reportInsets(WindowInsets insets) {
        int top = insets.getSystemWindowInsetTop();
        int bottom = insets.getSystemWindowInsetBottom();
        int left = insets.getSystemWindowInsetLeft();
        int right = insets.getSystemWindowInsetRight();
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.P) {
            DisplayCutout cutout = insets.getDisplayCutout();
            if (cutout != null) {
                top = Math.max(top, cutout.getSafeInsetTop());
                bottom = Math.max(bottom, cutout.getSafeInsetBottom());
                left = Math.max(left, cutout.getSafeInsetLeft());
                right = Math.max(right, cutout.getSafeInsetRight());
            }
        }
        if (mBrokenLibraries) return;  // no game to tell
        EnginePlayer.setSafeInsets(top, bottom, left, right);
    }

    private void tellAudioFocus(boolean held) {
        if (!mBrokenLibraries) EnginePlayer.setAudioFocus(held);
    }
}
