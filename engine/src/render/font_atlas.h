#pragma once
// A font baked into one single-channel atlas of signed distances (stb_truetype), so that one texture
// draws sharp text at any size and the shader can add an outline. Covers printable ASCII and
// Latin-1 (enough for Spanish), plus a few symbols; other characters show as '?'. A glyph's distance
// field is made when the glyph is first laid out (making all of them took a tenth of a second at
// start-up); revision() tells the renderer when the pixels have to go up again.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/text.h"

namespace engine {

struct Glyph {
    Vec2 offset{0.0f};  // of the bitmap's lower-left corner from the pen, in em
    Vec2 extent{0.0f};  // of the bitmap, in em
    Vec2 uvMin{0.0f}, uvMax{0.0f};
    float advance = 0.0f;  // in em
    int fontIndex = 0;     // stb_truetype's glyph index, for kerning
};

// One quad of laid-out text in the label's plane: x to the right, y up, in world units.
struct GlyphQuad {
    Vec2 min, max;
    Vec2 uvMin, uvMax;
};

class FontAtlas {
public:
    static constexpr float kPixelsPerEm = 48.0f;
    // How far the distance field reaches beyond a glyph's edge, in atlas pixels.
    static constexpr int kPadding = 6;

    // Nothing (and a log line) when the font file cannot be read or parsed.
    static std::optional<FontAtlas> bake(const std::string& fontFile);
    // The same from the font file's bytes; `name` is for the log line.
    static std::optional<FontAtlas> bakeBytes(std::string fontData, const std::string& name);
    // Whether the bytes are a font that baking can read, without baking it.
    static bool readable(std::string_view fontData);

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    // Grows by one with every glyph added to the pixels.
    std::uint64_t revision() const { return _revision; }
    // Bakes the glyph into the atlas if it is not there yet.
    const Glyph& glyph(char32_t c) const;
    // The distance-field units (0..1) that one em spans: the shader turns outline widths into these.
    float distancePerEm() const { return kPixelsPerEm * (128.0f / kPadding) / 255.0f; }

    // Distance between the baselines of two lines of one text, in em.
    static constexpr float kLineHeightEm = 1.2f;

    // Glyph quads of the text, each line ('\n' breaks one) aligned horizontally about x = 0; the
    // lines are stacked downwards and the block is centred vertically on the capital letters' middle
    // at y = 0. `size` is the em height in world units.
    std::vector<GlyphQuad> layout(std::string_view utf8, float size, TextAlignment alignment) const;
    // The same quads added to the end of `quads`, whose storage a caller drawing every frame keeps.
    void appendLayout(std::string_view utf8, float size, TextAlignment alignment, std::vector<GlyphQuad>& quads) const;

private:
    struct Entry {
        Glyph glyph;
        bool baked = false;
    };
    FontAtlas() = default;
    // False when the atlas is full.
    bool bakeInto(Entry& entry) const;

    std::string _fontData;
    int _fontOffset = 0;
    float _scale = 0.0f;  // font units to atlas pixels
    int _width = 0, _height = 0;
    float _capHeight = 0.7f;                            // in em
    std::unordered_map<std::uint64_t, float> _kerning;  // (left, right) glyph indices -> em
    // The glyph cache: filled as text is laid out, which callers see as reading.
    mutable std::vector<std::uint8_t> _pixels;
    mutable std::unordered_map<char32_t, Entry> _glyphs;
    mutable int _penX = 1, _penY = 1, _rowHeight = 0;
    mutable bool _full = false;
    mutable std::uint64_t _revision = 0;
};

// Splits UTF-8 into code points; malformed bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view text);

}  // namespace engine
