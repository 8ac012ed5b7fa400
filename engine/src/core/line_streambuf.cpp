/*
 * Gathers characters into a line until a newline hands it on. No buffer area is set, so single
 * characters come through overflow() and blocks through xsputn(), both into put().
 */
#include "core/line_streambuf.h"

namespace engine {

LineStreambuf::~LineStreambuf() {
    if (!_line.empty()) _writer(_line);
}

void LineStreambuf::put(char c) {
    if (c != '\n') {
        _line += c;
        return;
    }
    _writer(_line);
    _line.clear();
}

LineStreambuf::int_type LineStreambuf::overflow(int_type c) {
    // An eof brings no character, and not_eof reports success.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    put(traits_type::to_char_type(c));
    return c;
}

std::streamsize LineStreambuf::xsputn(const char* text, std::streamsize count) {
    for (std::streamsize i = 0; i < count; ++i) put(text[i]);
    return count;
}

}  // namespace engine
