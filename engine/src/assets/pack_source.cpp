/*
 * Serves a game's assets out of one zip file. Construction loads the file, parses its directory
 * and then reads the index through the same readListed that serves later reads, so a pack that
 * fails at any of these steps ends in AssetError instead of a half-built source.
 */
#include <fstream>
#include <sstream>

#include "assets/zip_archive.h"
#include "engine/asset_error.h"
#include "engine/asset_source.h"

namespace engine {
namespace {

// A desktop release's assets: one zip file holding the index and every file it lists, read into
// memory once (the pack is a few megabytes).
class PackSource final : public AssetSource {
public:
    explicit PackSource(const std::filesystem::path& pack) : _name(pack.filename().string()) {
        std::ifstream in(pack, std::ios::binary);
        if (!in) throw AssetError(pack.string() + ": cannot read the pack");
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::string error;
        auto zip = ZipArchive::parse(bytes.str(), error);
        if (!zip) throw AssetError(pack.string() + ": " + error);
        _zip = std::move(*zip);
        // The index is itself an entry of the zip, so _zip must be filled before this call.
        setIndex(readListed(std::string(kAssetIndexFile)));
    }

    std::string describe() const override { return "the pack " + _name; }

protected:
    std::string readListed(const std::string& path) const override {
        std::string error;
        auto bytes = _zip->extract(path, error);
        if (!bytes) {
            // extract gives nothing for an absent entry as well as for a damaged one, so contains
            // tells the two apart for the message.
            if (!_zip->contains(path)) throw AssetError(path + ": file is missing in " + describe());
            throw AssetError(path + ": " + error + " in " + describe());
        }
        return std::move(*bytes);
    }

private:
    std::string _name;
    std::optional<ZipArchive> _zip;
};

}  // namespace

std::unique_ptr<AssetSource> openAssetPack(const std::filesystem::path& pack) {
    return std::make_unique<PackSource>(pack);
}

}  // namespace engine
