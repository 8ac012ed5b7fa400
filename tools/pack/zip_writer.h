#pragma once
// Writes a zip archive in memory: each entry deflated when that makes it smaller, stored otherwise,
// with its CRC-32 and a fixed time stamp, so that the same files always give the same bytes.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pack {

struct ZipEntry {
    std::string name;
    std::string bytes;
};

std::string writeZip(const std::vector<ZipEntry>& entries);

}  // namespace pack
