// tarmiro-pack FOLDER OUT: packs an assets folder, as its index lists it, into one zip file that the
// game reads with --assets OUT. The index goes in too: the game finds files only through it.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/asset_error.h"
#include "engine/asset_source.h"
#include "zip_writer.h"

namespace {

std::string readIndex(const std::filesystem::path& folder) {
    std::ifstream in(folder / engine::kAssetIndexFile, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tarmiro-pack ASSETS_FOLDER OUT.pak\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1], out = argv[2];
    try {
        const auto source = engine::openAssetFolder(folder);
        std::vector<pack::ZipEntry> entries{{std::string(engine::kAssetIndexFile), readIndex(folder)}};
        for (const std::string& f : source->files()) entries.push_back({f, source->read(f)});
        const std::string zip = pack::writeZip(entries);
        // Written beside the target and renamed over it: a build stopped halfway leaves no torn pack.
        const std::filesystem::path temp = out.string() + ".tmp";
        {
            std::ofstream file(temp, std::ios::binary | std::ios::trunc);
            file << zip;
            if (!file.flush()) throw std::runtime_error(temp.string() + ": cannot write");
        }
        std::filesystem::rename(temp, out);
    } catch (const std::exception& e) {
        std::cerr << "tarmiro-pack: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
