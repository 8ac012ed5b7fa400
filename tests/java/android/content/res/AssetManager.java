package android.content.res;

// Stands in for the Android SDK's AssetManager: the object an activity's getAssets() answers.
public final class AssetManager {}
