// The APK's assets through Android's asset manager, found by the index the build packed with them
// (an APK's asset folders cannot be listed). Built only for Android.
#include <android/asset_manager.h>
#include <android/asset_manager_jni.h>
#include <jni.h>

#include "backend/android/android_start.h"
#include "engine/asset_error.h"
#include "engine/java_bridge.h"

namespace engine {
namespace {

// Reads assets whole, by path, through the native asset manager. The index is loaded during
// construction, so a missing or damaged index prevents the source from being made.
class AndroidAssetSource final : public AssetSource {
public:
    // `javaManager` keeps the Java asset manager, and so `manager`, alive as long as this source.
    AndroidAssetSource(AAssetManager* manager, java::JavaObject javaManager)
        : _manager(manager), _javaManager(std::move(javaManager)) {
        // readListed uses _manager, so this has to wait until the members are set.
        setIndex(readListed(std::string(kAssetIndexFile)));
    }

    std::string describe() const override { return "the APK's assets"; }

protected:
    std::string readListed(const std::string& path) const override {
        AAsset* asset = AAssetManager_open(_manager, path.c_str(), AASSET_MODE_BUFFER);
        if (!asset) throw AssetError(path + ": file is missing in " + describe());
        const off64_t length = AAsset_getLength64(asset);
        // A length of zero or less gives an empty buffer, and the loop below is then skipped.
        std::string bytes(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
        std::size_t done = 0;
        // AAsset_read may deliver less than was asked for, so reading goes on from where it
        // stopped. Zero means the end and a negative number an error; both leave the loop.
        while (done < bytes.size()) {
            const int n = AAsset_read(asset, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        // Closed before the length test, so a short read does not leak the asset when it throws.
        AAsset_close(asset);
        if (done != bytes.size()) throw AssetError(path + ": damaged in " + describe() + " (short read)");
        return bytes;
    }

private:
    AAssetManager* _manager;
    java::JavaObject _javaManager;
};

}  // namespace

std::shared_ptr<const AssetSource> openAndroidAssets() {
    const java::Bridge bridge = java::Bridge::process();
    const java::JavaObject activity =
        bridge.staticObjectField("com.tarmiro.engine.EnginePlayer", "currentActivity", "android.app.Activity");
    java::JavaObject javaManager = bridge.callObject(activity, "getAssets", "android.content.res.AssetManager");
    JavaVM* vm = java::processVM();
    JNIEnv* env = nullptr;
    // GetEnv succeeds only on a thread already attached to the VM, so a call from another thread
    // ends in this error too.
    if (!javaManager || !vm || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
        throw AssetError("the APK's assets cannot be reached (no activity or no asset manager)");
    AAssetManager* manager = AAssetManager_fromJava(env, javaManager.get());
    if (!manager) throw AssetError("the APK's assets cannot be reached (no native asset manager)");
    // Moved only now, because the conversion above still needed the Java object.
    return std::make_shared<AndroidAssetSource>(manager, std::move(javaManager));
}

}  // namespace engine
