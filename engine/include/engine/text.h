#pragma once
// A line of text drawn in the scene at its object's transform, facing -z like a quad (toward a camera
// that looks along +z). `size` is the height of the font's em square in world units, before the
// object's scale: under an orthographic camera of size S on a screen H pixels high, a label of
// size s is s / (2 S) × H pixels tall. The text is centred vertically on the object's origin and
// aligned horizontally by `alignment`. An outline colour with alpha above 0 draws a rim around the
// glyphs so that light text reads over the scene. UTF-8; characters the font atlas lacks show as '?'.
#include <string>
#include <string_view>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

template <>
struct FieldTraits<TextAlignment> {
    static void read(const Json& j, TextAlignment& v, RefResolver&);  // "left", "center", "right"
    static Json write(TextAlignment v);
};

class TextLabel : public Behaviour {
    ENGINE_BEHAVIOUR(TextLabel)
public:
    static void reflect(TypeBuilder& t);

    const std::string& text() const { return _text; }
    // Into the label's own storage, which has room for a line or two from the start: a screen that
    // changes its text allocates nothing.
    void setText(std::string_view text) { _text.assign(text); }
    float size() const { return _size; }
    void setSize(float size);
    TextAlignment alignment() const { return _alignment; }
    void setAlignment(TextAlignment alignment) { _alignment = alignment; }
    const Vec4& color() const { return _color; }
    void setColor(const Vec4& color) { _color = color; }
    const Vec4& outlineColor() const { return _outlineColor; }
    void setOutlineColor(const Vec4& color) { _outlineColor = color; }
    bool bold() const { return _bold; }

protected:
    void onCreate() override;

private:
    std::string _text;
    float _size = 1.0f;
    TextAlignment _alignment = TextAlignment::Center;
    Vec4 _color{1.0f};
    Vec4 _outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    bool _bold = true;
};

}  // namespace engine
