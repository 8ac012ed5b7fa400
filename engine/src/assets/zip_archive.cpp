/*
 * Turns the bytes of a zip file into a map of named entries and unpacks them on request. Parsing
 * finds the end record from the back, follows it to the central directory and checks where each
 * entry's data lies, so extraction can slice the kept bytes without checking ranges again. A
 * failure comes back as an empty optional with the reason in the caller's string.
 */
#include "assets/zip_archive.h"

#include <zlib.h>

#include <algorithm>

namespace engine {
namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kEndSize = 22, kCentralSize = 46, kLocalSize = 30;
constexpr std::uint16_t kStored = 0, kDeflated = 8;

// Little-endian fields at checked offsets.
class Reader {
public:
    explicit Reader(std::string_view bytes) : _bytes(bytes) {}
    bool has(std::size_t offset, std::size_t length) const {
        // Subtracting after the first test avoids the wrap-around that offset + length could have.
        // With 100 bytes, offset 90 and length 20 fail because 20 > 10.
        return offset <= _bytes.size() && length <= _bytes.size() - offset;
    }
    // Neither this nor u32 checks the range, so callers must do it first. The bytes 0x34 0x12 give
    // 0x1234.
    std::uint16_t u16(std::size_t at) const { return static_cast<std::uint16_t>(byte(at) | byte(at + 1) << 8); }
    std::uint32_t u32(std::size_t at) const {
        return static_cast<std::uint32_t>(u16(at)) | static_cast<std::uint32_t>(u16(at + 2)) << 16;
    }

private:
    unsigned byte(std::size_t at) const { return static_cast<unsigned char>(_bytes[at]); }
    std::string_view _bytes;
};

// Accepts a signature only when the record plus its declared comment ends exactly at the last
// byte, so the same four bytes inside a comment are passed over unless their length fits too.
std::optional<std::size_t> findEnd(const Reader& r, std::size_t size) {
    if (size < kEndSize) return std::nullopt;
    // The end record sits at the very end, unless a comment of up to 65535 bytes follows it.
    const std::size_t last = size - kEndSize;
    // For 100000 bytes, last is 99978 and first is 34443; a smaller file is searched down to
    // offset 0.
    const std::size_t first = last > 0xFFFF ? last - 0xFFFF : 0;
    // The test comes before the decrement, so the loop visits last down to first and still ends
    // when first is 0.
    for (std::size_t at = last + 1; at-- > first;)
        if (r.u32(at) == kEndSignature && at + kEndSize + r.u16(at + 20) == size) return at;
    return std::nullopt;
}

bool inflateRaw(std::string_view packed, std::string& out) {
    z_stream z{};
    // Negative window bits make zlib expect a raw deflate stream, which is what a zip entry holds,
    // without zlib's own header and trailer.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&z, Z_FINISH);
    // The stream must end and fill the buffer exactly. A shorter result leaves avail_out above 0,
    // and a longer one does not reach Z_STREAM_END.
    const bool whole = status == Z_STREAM_END && z.avail_out == 0;
    inflateEnd(&z);
    return whole;
}

}  // namespace

std::optional<ZipArchive> ZipArchive::parse(std::string bytes, std::string& error) {
    ZipArchive zip;
    zip._bytes = std::move(bytes);
    // The reader only views the bytes, so it is built after the move and _bytes must stay
    // unchanged while it is in use.
    const Reader r(zip._bytes);
    const auto end = findEnd(r, zip._bytes.size());
    // The comma sets the reason first and then makes nullopt the returned value; the refusals
    // below do the same.
    if (!end) return error = "not a zip archive (no end record)", std::nullopt;
    const std::uint16_t count = r.u16(*end + 10);
    const std::uint32_t directorySize = r.u32(*end + 12);
    const std::uint32_t directoryOffset = r.u32(*end + 16);
    if (r.u16(*end + 4) != 0 || r.u16(*end + 6) != 0 || r.u16(*end + 8) != count)
        return error = "split archives are not supported", std::nullopt;
    if (directoryOffset == 0xFFFFFFFF || count == 0xFFFF)
        return error = "zip64 archives are not supported", std::nullopt;
    // The directory must also end before the end record starts, not merely inside the file.
    if (!r.has(directoryOffset, directorySize) || directoryOffset + std::size_t{directorySize} > *end)
        return error = "the central directory lies outside the archive", std::nullopt;

    std::size_t at = directoryOffset;
    const std::size_t directoryEnd = directoryOffset + std::size_t{directorySize};
    // count is at most 0xFFFE here, so the 16-bit counter reaches it without wrapping.
    for (std::uint16_t i = 0; i < count; ++i) {
        if (at > directoryEnd || !r.has(at, kCentralSize) || at + kCentralSize > directoryEnd ||
            r.u32(at) != kCentralSignature)
            return error = "entry " + std::to_string(i) + " of the central directory is damaged", std::nullopt;
        Entry e;
        const std::uint16_t flags = r.u16(at + 8);
        e.method = r.u16(at + 10);
        e.crc = r.u32(at + 16);
        e.packedSize = r.u32(at + 20);
        e.size = r.u32(at + 24);
        const std::size_t nameLength = r.u16(at + 28);
        const std::size_t extraLength = r.u16(at + 30), commentLength = r.u16(at + 32);
        const std::uint32_t localOffset = r.u32(at + 42);
        const std::size_t next = at + kCentralSize + nameLength + extraLength + commentLength;
        if (next > directoryEnd)
            return error = "entry " + std::to_string(i) + " of the central directory is damaged", std::nullopt;
        std::string name = zip._bytes.substr(at + kCentralSize, nameLength);
        // Moved on before the checks below, because a folder entry leaves the loop body early.
        at = next;
        if (flags & 0x1) return error = name + ": encrypted entries are not supported", std::nullopt;
        if (e.size == 0xFFFFFFFF || e.packedSize == 0xFFFFFFFF || localOffset == 0xFFFFFFFF)
            return error = name + ": zip64 entries are not supported", std::nullopt;
        if (!r.has(localOffset, kLocalSize) || r.u32(localOffset) != kLocalSignature)
            return error = name + ": its local header is damaged", std::nullopt;
        // The local header has its own name and extra lengths, which need not match the
        // directory's. A header at 100 with a 5-byte name and no extra field puts the data at 100
        // + 30 + 5 = 135.
        e.dataOffset = std::size_t{localOffset} + kLocalSize + r.u16(localOffset + 26) + r.u16(localOffset + 28);
        if (!r.has(e.dataOffset, e.packedSize) || e.dataOffset + e.packedSize > directoryOffset)
            return error = name + ": its data lies outside the archive", std::nullopt;
        if (name.empty() || name.back() == '/') continue;  // folders carry no data
        // emplace would silently keep the first of two entries with one name, so a duplicate
        // refuses the whole archive.
        if (zip._entries.find(name) != zip._entries.end()) return error = name + ": appears twice", std::nullopt;
        zip._entries.emplace(std::move(name), e);
    }
    return zip;
}

std::optional<std::string> ZipArchive::extract(std::string_view name, std::string& error) const {
    const auto found = _entries.find(name);
    if (found == _entries.end()) return error = "not in the archive", std::nullopt;
    const Entry& e = found->second;
    // Tested before resize below allocates the declared size.
    if (e.size > kLargestEntry) return error = "larger than " + std::to_string(kLargestEntry) + " bytes", std::nullopt;
    const std::string_view packed = std::string_view(_bytes).substr(e.dataOffset, e.packedSize);
    std::string out;
    if (e.method == kStored) {
        if (e.packedSize != e.size) return error = "damaged (its sizes disagree)", std::nullopt;
        out.assign(packed);
    } else if (e.method == kDeflated) {
        out.resize(e.size);
        if (!inflateRaw(packed, out)) return error = "damaged (it does not inflate to its size)", std::nullopt;
    } else {
        return error = "compression method " + std::to_string(e.method) + " is not supported", std::nullopt;
    }
    const auto crc = static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(out.data()), static_cast<uInt>(out.size())));
    if (crc != e.crc) return error = "damaged (checksum mismatch)", std::nullopt;
    return out;
}

}  // namespace engine
