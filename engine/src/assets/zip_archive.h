#pragma once
// Reads a zip archive held in memory: the central directory, and each entry's bytes, stored or
// deflated, checked against the entry's size and CRC-32. Zip64, encryption and split archives are
// refused. Nothing here trusts the archive: every offset and size is checked against the bytes.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ZipArchive {
public:
    // Entries larger than this are refused, so that a hostile pack cannot ask for gigabytes.
    static constexpr std::uint32_t kLargestEntry = 256u << 20;

    // Nothing, with the reason in `error`, when `bytes` is not a zip archive this reader takes.
    static std::optional<ZipArchive> parse(std::string bytes, std::string& error);

    bool contains(std::string_view name) const { return _entries.find(name) != _entries.end(); }
    std::size_t size() const { return _entries.size(); }
    // The entry's bytes; nothing, with the reason in `error`, when it is absent or damaged.
    std::optional<std::string> extract(std::string_view name, std::string& error) const;

private:
    struct Entry {
        std::uint16_t method = 0;
        std::uint32_t crc = 0;
        std::uint32_t packedSize = 0;
        std::uint32_t size = 0;
        std::size_t dataOffset = 0;
    };
    std::string _bytes;
    std::map<std::string, Entry, std::less<>> _entries;
};

}  // namespace engine
