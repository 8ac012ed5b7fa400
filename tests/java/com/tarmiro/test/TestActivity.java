package com.tarmiro.test;

import com.tarmiro.game.TarmiroActivity;
import java.io.File;

// The game's activity as the tests' JVM runs it: the real one, with a private folder the test chooses
// (a device gives one; the stand-in activity has none).
public class TestActivity extends TarmiroActivity {
    private static File filesDir;

    public void setFilesDir(String folder) {
        filesDir = folder == null ? null : new File(folder);
    }

    @Override
    public File getFilesDir() {
        return filesDir;
    }

    @Override
    public String toString() {
        return "TestActivity";
    }
}
