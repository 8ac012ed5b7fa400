#pragma once
// What an Android start needs that a desktop one takes from the command line. Built only for Android.
#include <filesystem>
#include <memory>

#include "engine/asset_source.h"

namespace engine {

// The APK's assets, by their index. Throws AssetError when the activity or its asset manager cannot
// be reached.
std::shared_ptr<const AssetSource> openAndroidAssets();
// The app's private folder, where the preferences and the save file live.
std::filesystem::path androidDataDir();

class World;
// The phone's own services that a world uses: opening addresses in the browser.
void installAndroidServices(World& world);

}  // namespace engine
