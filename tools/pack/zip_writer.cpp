/*
 * Builds the archive in one string by appending, for each entry, a local header and its data,
 * while the matching central headers collect in a second string. That directory can only follow
 * once the last entry is placed, because it records where each local header starts, and the
 * closing record then says where the directory itself lies. Numbers go through u16 and u32, which
 * fix the byte order whatever the machine.
 */
#include "zip_writer.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>

namespace pack {
namespace {

constexpr std::uint16_t kStored = 0, kDeflated = 8;
constexpr std::uint16_t kVersion = 20;      // 2.0: deflate
constexpr std::uint16_t kDosDate = 0x0021;  // 1980-01-01, the earliest a zip can say
constexpr std::uint16_t kFlagUtf8Names = 1u << 11;

// Low byte first, as zip wants: 0x0021 is written as 21 00.
void u16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
void u32(std::string& out, std::uint32_t v) {
    u16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    u16(out, static_cast<std::uint16_t>(v >> 16));
}

std::string deflateRaw(std::string_view bytes) {
    z_stream z{};
    // Negative window bits give a bare deflate stream without zlib's own header and checksum,
    // which is the form a zip entry holds.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib: cannot start deflating");
    // deflateBound gives the worst-case size, so one deflate call with Z_FINISH can complete
    // without a loop that grows the output.
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    // Checked only after deflateEnd, so that zlib's state is freed before the throw.
    if (status != Z_STREAM_END) throw std::runtime_error("zlib: cannot deflate");
    return out;
}

}  // namespace

std::string writeZip(const std::vector<ZipEntry>& entries) {
    std::string out, directory;
    for (const ZipEntry& e : entries) {
        // The name length has a 16-bit field, sizes and offsets 32-bit ones; a larger value would
        // be cut off silently.
        if (e.name.size() > 0xFFFF || e.bytes.size() >= 0xFFFFFFFFu || out.size() >= 0xFFFFFFFFu)
            throw std::runtime_error(e.name + ": too large for a zip without zip64");
        const auto crc = static_cast<std::uint32_t>(
            crc32(0L, reinterpret_cast<const Bytef*>(e.bytes.data()), static_cast<uInt>(e.bytes.size())));
        std::string packed = deflateRaw(e.bytes);
        // Equal size counts as no gain. An empty entry is stored, since even its deflate stream
        // takes some bytes.
        const bool deflated = packed.size() < e.bytes.size();
        if (!deflated) packed = e.bytes;
        const auto offset = static_cast<std::uint32_t>(out.size());
        // Both headers share these fields in this order; the central one adds a version in front
        // and the comment, disk, attribute and offset fields before the name.
        const auto header = [&](std::string& to, bool central) {
            u32(to, central ? 0x02014b50 : 0x04034b50);
            if (central) u16(to, kVersion);
            u16(to, kVersion);
            u16(to, kFlagUtf8Names);
            u16(to, deflated ? kDeflated : kStored);
            u16(to, 0);  // time
            u16(to, kDosDate);
            u32(to, crc);
            u32(to, static_cast<std::uint32_t>(packed.size()));
            u32(to, static_cast<std::uint32_t>(e.bytes.size()));
            u16(to, static_cast<std::uint16_t>(e.name.size()));
            u16(to, 0);  // extra
            if (central) {
                u16(to, 0);  // comment
                u16(to, 0);  // disk
                u16(to, 0);  // internal attributes
                u32(to, 0);  // external attributes
                u32(to, offset);
            }
            to += e.name;
        };
        header(out, false);
        out += packed;
        header(directory, true);
    }
    // A count of 0xFFFF is how a zip points to zip64 records, so 0xFFFE is the most that fits.
    if (entries.size() > 0xFFFE) throw std::runtime_error("too many entries for a zip without zip64");
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    out += directory;
    u32(out, 0x06054b50);
    u16(out, 0);
    u16(out, 0);
    u16(out, static_cast<std::uint16_t>(entries.size()));
    u16(out, static_cast<std::uint16_t>(entries.size()));
    u32(out, static_cast<std::uint32_t>(directory.size()));
    u32(out, directoryOffset);
    u16(out, 0);
    return out;
}

}  // namespace pack
