#pragma once
// A double of the NDK's asset manager (android/asset_manager.h and AAssetManager_fromJava), over a
// zip archive as an APK holds its assets: AndroidAssetSource reads the game's files through it in the
// tests, from the asset manager the test activity's getAssets() answers.
#include <filesystem>

namespace testing_support {

// Every Java asset manager stands for this archive from now on; an empty path stands for none, and
// AAssetManager_fromJava then answers null, as it does for an object that is not an asset manager.
void useAssetArchive(const std::filesystem::path& archive);
// How many assets are open: every one opened must be closed.
int openAssets();
// The next read of an asset stops after this many bytes, as a read of a damaged APK does; -1 for none.
void cutReadsAfter(long bytes);

}  // namespace testing_support
