/*
 * Gives text labels their serialised form, with alignments as words and the fields listed by name,
 * and guards the size when code sets it.
 */
#include "engine/log.h"
#include "engine/text.h"

namespace engine {
namespace {
// Two lines of a screen's text; a longer one takes more room the first time it shows.
constexpr std::size_t kRoomForText = 64;
}  // namespace

// The match is exact; another spelling, or a value that is not a string, ends in the error and
// leaves v untouched.
void FieldTraits<TextAlignment>::read(const Json& j, TextAlignment& v, RefResolver&) {
    if (j == "left")
        v = TextAlignment::Left;
    else if (j == "center")
        v = TextAlignment::Center;
    else if (j == "right")
        v = TextAlignment::Right;
    else
        throw AssetError("expected \"left\", \"center\" or \"right\"");
}

// Center shares the default branch, so every path returns a word that read accepts.
Json FieldTraits<TextAlignment>::write(TextAlignment v) {
    switch (v) {
        case TextAlignment::Left:
            return "left";
        case TextAlignment::Right:
            return "right";
        default:
            return "center";
    }
}

void TextLabel::reflect(TypeBuilder& t) {
    t.field("text", &TextLabel::_text);
    t.field("size", &TextLabel::_size);
    t.field("alignment", &TextLabel::_alignment);
    t.field("color", &TextLabel::_color);
    t.field("outlineColor", &TextLabel::_outlineColor);
    t.field("bold", &TextLabel::_bold);
}

void TextLabel::onCreate() {
    _text.reserve(kRoomForText);
}

void TextLabel::setSize(float size) {
    // NaN and infinity are refused along with zero and negatives; the label keeps its previous
    // size.
    if (!isFinite(size) || size <= 0.0f) {
        log::warning("TextLabel: refused size " + std::to_string(size));
        return;
    }
    _size = size;
}

}  // namespace engine
