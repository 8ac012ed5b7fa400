/*
 * Answers the NDK asset calls from a zip archive held in memory. A test picks the archive first;
 * opening an asset then unpacks it whole, and reads copy from that buffer. The archive, the count
 * of open assets and the read limit are globals, so they last from one test to the next until set
 * again.
 */
#include "support/android/asset_manager_double.h"

#include <android/asset_manager.h>
#include <android/asset_manager_jni.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "assets/zip_archive.h"

struct AAssetManager {
    std::optional<engine::ZipArchive> archive;
};

struct AAsset {
    std::string bytes;
    std::size_t position = 0;
};

namespace {

AAssetManager g_manager;
int g_openAssets = 0;
long g_cutAfter = -1;

}  // namespace

namespace testing_support {

void useAssetArchive(const std::filesystem::path& archive) {
    // The old archive is dropped first, so an empty path leaves none.
    g_manager.archive.reset();
    if (archive.empty()) return;
    std::ifstream in(archive, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    g_manager.archive = engine::ZipArchive::parse(std::move(bytes), error);
}

int openAssets() {
    return g_openAssets;
}

void cutReadsAfter(long bytes) {
    g_cutAfter = bytes;
}

}  // namespace testing_support

AAssetManager* AAssetManager_fromJava(JNIEnv* /*env*/, jobject assetManager) {
    return assetManager && g_manager.archive ? &g_manager : nullptr;
}

AAsset* AAssetManager_open(AAssetManager* mgr, const char* filename, int /*mode*/) {
    std::string error;
    std::optional<std::string> bytes = mgr->archive->extract(filename, error);
    if (!bytes) return nullptr;
    ++g_openAssets;
    return new AAsset{std::move(*bytes), 0};
}

off64_t AAsset_getLength64(AAsset* asset) {
    return static_cast<off64_t>(asset->bytes.size());
}

int AAsset_read(AAsset* asset, void* buf, size_t count) {
    std::size_t end = asset->bytes.size();
    // The limit is measured from the start of the asset: with 10 bytes and a limit of 4, a read of
    // 8 returns 4 and the next returns 0, while the length still says 10.
    if (g_cutAfter >= 0) end = std::min(end, static_cast<std::size_t>(g_cutAfter));
    // The inner minimum keeps the unsigned subtraction from wrapping when a limit is set below the
    // position already reached.
    const std::size_t n = std::min(count, end - std::min(end, asset->position));
    std::memcpy(buf, asset->bytes.data() + asset->position, n);
    asset->position += n;
    return static_cast<int>(n);
}

void AAsset_close(AAsset* asset) {
    --g_openAssets;
    delete asset;
}
