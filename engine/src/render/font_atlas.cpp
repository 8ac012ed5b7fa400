/*
 * Draws the glyphs of a TrueType font as signed distance fields into one texture and lays text out
 * as quads over it. bakeBytes collects the metrics and kerning of a fixed character set but draws
 * nothing; glyph draws a character when layout first needs it. Those const calls therefore write
 * to the shared pixels, pen and revision, and must not run at the same time on one atlas. Metrics
 * are kept in ems until appendLayout multiplies them by the text size.
 */
#include "render/font_atlas.h"

#include <algorithm>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace {

std::vector<char32_t> coveredCharacters() {
    std::vector<char32_t> out;
    // This range must keep '?', which glyph falls back on and expects to find.
    for (char32_t c = 32; c < 127; ++c) out.push_back(c);
    for (char32_t c = 0xA0; c <= 0xFF; ++c) out.push_back(c);
    for (char32_t c : {U'€', U'•', U'…', U'×', U'’', U'“', U'”'}) out.push_back(c);
    return out;
}

std::uint64_t pairKey(int left, int right) {
    // Each index passes through 32 unsigned bits, so a negative right one could not spill into the
    // left one's half.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(left)) << 32) | static_cast<std::uint32_t>(right);
}

// One code point of UTF-8 from byte i, which it moves past; a malformed byte is U+FFFD.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return U'\uFFFD';
    }
    // The shift strips the length marker from the lead byte. For E2 82 AC the mask is 0F, and c
    // goes 2, 82, 20AC, which is the euro sign.
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) {
            // Moves past the lead byte only, so a valid character right after a broken sequence is
            // still read.
            ++i;
            return U'\uFFFD';
        }
        c = (c << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    return c;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) out.push_back(nextCodePoint(text, i));
    return out;
}

std::optional<FontAtlas> FontAtlas::bake(const std::string& fontFile) {
    const std::optional<std::string> bytes = readWholeFile(fontFile);
    // An unreadable file becomes empty data, so bakeBytes reports both kinds of failure.
    return bakeBytes(bytes ? *bytes : std::string(), fontFile);
}

bool FontAtlas::readable(std::string_view fontData) {
    if (fontData.empty()) return false;
    const auto* data = reinterpret_cast<const unsigned char*>(fontData.data());
    stbtt_fontinfo font;
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    return offset >= 0 && stbtt_InitFont(&font, data, offset);
}

std::optional<FontAtlas> FontAtlas::bakeBytes(std::string fontData, const std::string& name) {
    FontAtlas atlas;
    // The bytes must stay in the atlas: bakeInto opens the font from them again for every glyph it
    // draws.
    atlas._fontData = std::move(fontData);
    const auto* data = reinterpret_cast<const unsigned char*>(atlas._fontData.data());
    stbtt_fontinfo font;
    atlas._fontOffset = atlas._fontData.empty() ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
    if (atlas._fontOffset < 0 || !stbtt_InitFont(&font, data, atlas._fontOffset)) {
        log::error("FontAtlas: cannot read the font " + name);
        return std::nullopt;
    }
    atlas._scale = stbtt_ScaleForMappingEmToPixels(&font, kPixelsPerEm);
    int x0, y0, x1, y1;
    if (stbtt_GetCodepointBox(&font, 'H', &x0, &y0, &x1, &y1))
        atlas._capHeight = static_cast<float>(y1) * atlas._scale / kPixelsPerEm;

    atlas._width = 1024;
    atlas._height = 1024;
    atlas._pixels.assign(static_cast<std::size_t>(atlas._width) * static_cast<std::size_t>(atlas._height), 0);
    const std::vector<char32_t> characters = coveredCharacters();
    for (char32_t c : characters) {
        Glyph g;
        // A character the font lacks gets index 0, the font's own missing-glyph shape.
        g.fontIndex = stbtt_FindGlyphIndex(&font, static_cast<int>(c));
        int advance, bearing;
        stbtt_GetGlyphHMetrics(&font, g.fontIndex, &advance, &bearing);
        // Scaling to pixels and dividing by the pixels per em leaves ems: an advance of 500 in a
        // font of 1000 units per em becomes 0.5.
        g.advance = static_cast<float>(advance) * atlas._scale / kPixelsPerEm;
        atlas._glyphs[c] = Entry{g, false};
    }
    // Kerning depends on order, so every ordered pair is asked for; only nonzero values are
    // stored, and a missing key means none.
    for (char32_t a : characters)
        for (char32_t b : characters) {
            const int ia = atlas._glyphs[a].glyph.fontIndex, ib = atlas._glyphs[b].glyph.fontIndex;
            if (const int k = stbtt_GetGlyphKernAdvance(&font, ia, ib); k != 0)
                atlas._kerning[pairKey(ia, ib)] = static_cast<float>(k) * atlas._scale / kPixelsPerEm;
        }
    return atlas;
}

bool FontAtlas::bakeInto(Entry& entry) const {
    stbtt_fontinfo font;
    stbtt_InitFont(&font, reinterpret_cast<const unsigned char*>(_fontData.data()), _fontOffset);
    Glyph& g = entry.glyph;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The outline has the value 128, and the field falls by 128 / kPadding per pixel outside it,
    // reaching 0 at the edge of the padding.
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&font, _scale, g.fontIndex, kPadding, 128, 128.0f / kPadding, &w, &h, &xoff, &yoff);
    if (!sdf) {
        entry.baked = true;  // nothing to draw (a space)
        return true;
    }
    // Glyphs are packed in rows. A new row starts below the tallest glyph of the last one, and a
    // free pixel between neighbours keeps texture filtering from mixing them.
    if (_penX + w + 1 > _width) {
        _penX = 1;
        _penY += _rowHeight + 1;
        _rowHeight = 0;
    }
    if (_penY + h + 1 > _height) {
        stbtt_FreeSDF(sdf, nullptr);
        return false;
    }
    for (int row = 0; row < h; ++row) std::copy_n(sdf + row * w, w, _pixels.begin() + (_penY + row) * _width + _penX);
    stbtt_FreeSDF(sdf, nullptr);
    // stb_truetype's bitmaps run downward from yoff below the baseline; ours run upward.
    g.offset = Vec2(static_cast<float>(xoff), -static_cast<float>(yoff + h)) / kPixelsPerEm;
    g.extent = Vec2(static_cast<float>(w), static_cast<float>(h)) / kPixelsPerEm;
    // The rows were copied top first, so the quad's lower edge has the larger v: uvMin.y is
    // greater than uvMax.y.
    g.uvMin = {static_cast<float>(_penX) / _width, static_cast<float>(_penY + h) / _height};
    g.uvMax = {static_cast<float>(_penX + w) / _width, static_cast<float>(_penY) / _height};
    _penX += w + 1;
    _rowHeight = std::max(_rowHeight, h);
    entry.baked = true;
    // Counts changes to the pixels; a glyph with no picture returned earlier and does not raise
    // it.
    ++_revision;
    return true;
}

const Glyph& FontAtlas::glyph(char32_t c) const {
    auto it = _glyphs.find(c);
    if (it == _glyphs.end()) it = _glyphs.find(U'?');
    Entry& entry = it->second;
    if (entry.baked) return entry.glyph;
    if (!_full && bakeInto(entry)) return entry.glyph;
    if (!_full) log::warning("FontAtlas: the atlas is full; later characters show as '?'");
    // Stays set, so the warning comes once and no further glyph is tried, even a smaller one that
    // might fit.
    _full = true;
    const Entry& question = _glyphs.at(U'?');
    // If '?' was not drawn before the atlas filled up, the character's own entry is returned,
    // which still carries its advance.
    return question.baked ? question.glyph : entry.glyph;
}

std::vector<GlyphQuad> FontAtlas::layout(std::string_view utf8, float size, TextAlignment alignment) const {
    std::vector<GlyphQuad> quads;
    appendLayout(utf8, size, alignment, quads);
    return quads;
}

void FontAtlas::appendLayout(std::string_view utf8, float size, TextAlignment alignment,
                             std::vector<GlyphQuad>& quads) const {
    // Lines are aligned one by one and stacked downwards; the block is centred on y = 0 as a single
    // line is, so a one-line text sits where it always did.
    const auto lineCount = static_cast<float>(std::count(utf8.begin(), utf8.end(), '\n') + 1);
    // Three lines put the first at one line height above zero, the second at zero and the third
    // one below.
    const float firstLineY = (lineCount - 1.0f) * kLineHeightEm * 0.5f;
    std::size_t start = 0;
    for (int line = 0;; ++line) {
        const std::size_t found = utf8.find('\n', start);
        const std::size_t end = found == std::string_view::npos ? utf8.size() : found;
        const std::string_view text = utf8.substr(start, end - start);
        // Quads already in the vector belong to the caller or to earlier lines; only those from
        // here on are moved and scaled.
        const std::size_t first = quads.size();
        float pen = 0.0f;
        // Reset for each line, so no kerning reaches across a line break.
        int previous = -1;
        for (std::size_t i = 0; i < text.size();) {
            const Glyph& g = glyph(nextCodePoint(text, i));
            if (previous >= 0)
                if (auto k = _kerning.find(pairKey(previous, g.fontIndex)); k != _kerning.end()) pen += k->second;
            if (g.extent.x > 0.0f)
                quads.push_back({Vec2(pen, 0) + g.offset, Vec2(pen, 0) + g.offset + g.extent, g.uvMin, g.uvMax});
            pen += g.advance;
            previous = g.fontIndex;
        }
        const float shift = alignment == TextAlignment::Left    ? 0.0f
                            : alignment == TextAlignment::Right ? -pen
                                                                : -pen * 0.5f;
        // Taking off half the capital height centres capitals, not the baseline, on the line's
        // position.
        const Vec2 move(shift, firstLineY - static_cast<float>(line) * kLineHeightEm - _capHeight * 0.5f);
        for (std::size_t i = first; i < quads.size(); ++i) {
            quads[i].min = (quads[i].min + move) * size;
            quads[i].max = (quads[i].max + move) * size;
        }
        // Text that ends in a newline gets one more, empty line, which lineCount has counted as
        // well.
        if (found == std::string_view::npos) break;
        start = found + 1;
    }
}

}  // namespace engine
