package android.os;

// Stands in for the Android SDK's Bundle (the saved state handed to onCreate).
public final class Bundle {
    public Bundle() {}
}
