// The passable share against distance, drawn into a PNG by hand: axes, a grid at every kilometre
// and every 10 %, the share as a line, and labels in a tiny built-in digit font.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "report.h"

namespace {

constexpr int kWidth = 900, kHeight = 480;
// Margins around the plot, wider at the left and the bottom for the labels; they leave 900 - 70 -
// 20 = 810 by 480 - 20 - 50 = 410 pixels.
constexpr int kLeft = 70, kRight = 20, kTop = 20, kBottom = 50;

struct Rgb {
    std::uint8_t r, g, b;
};

// A white picture of three bytes a pixel, row by row from the top left, which is the layout the
// PNG writer takes. Lines and text both draw through set(), so clipping is done in one place.
class Canvas {
public:
    Canvas() : _pixels(static_cast<std::size_t>(kWidth * kHeight) * 3, 255) {}
    void set(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
        std::uint8_t* p = &_pixels[static_cast<std::size_t>(y * kWidth + x) * 3];
        p[0] = c.r, p[1] = c.g, p[2] = c.b;
    }
    void line(float x0, float y0, float x1, float y1, Rgb c, int thickness = 1) {
        // One step more than the longer side keeps neighbouring points at most a pixel apart, so
        // the line has no holes, and keeps the divisor above zero when both ends are the same.
        const int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
            const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
            // Each point is a square: thickness 3 covers -1 to +1 around it, thickness 2 covers -1
            // and 0.
            for (int dx = 0; dx < thickness; ++dx)
                for (int dy = 0; dy < thickness; ++dy) set(x + dx - thickness / 2, y + dy - thickness / 2, c);
        }
    }
    // Text in a 3×5 font scaled by `scale`, its top-left corner at (x, y).
    void text(int x, int y, const std::string& s, int scale, Rgb c) {
        for (char ch : s) {
            const char* rows = glyph(ch);
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (rows[row * 3 + col] == '#')
                        for (int a = 0; a < scale; ++a)
                            for (int b = 0; b < scale; ++b) set(x + col * scale + a, y + row * scale + b, c);
            // Three columns and one empty one between characters.
            x += 4 * scale;
        }
    }
    // The gap after the last character does not count: "100%" at scale 2 is 4 × 8 - 2 = 30 pixels
    // wide.
    static int textWidth(const std::string& s, int scale) { return static_cast<int>(s.size()) * 4 * scale - scale; }
    bool save(const std::string& file) const {
        return stbi_write_png(file.c_str(), kWidth, kHeight, 3, _pixels.data(), kWidth * 3) != 0;
    }

private:
    // Five rows of three cells in one string, '#' for ink; text() reads 15 characters, so each
    // shape needs that many. A character without a shape is blank but still takes its place.
    static const char* glyph(char c) {
        switch (c) {
            case '0':
                return "####.##.##.####";
            case '1':
                return ".#.##..#..#.###";
            case '2':
                return "###..#####..###";
            case '3':
                return "###..####..####";
            case '4':
                return "#.##.####..#..#";
            case '5':
                return "####..###..####";
            case '6':
                return "####..####.####";
            case '7':
                return "###..#..#..#..#";
            case '8':
                return "####.#####.####";
            case '9':
                return "####.####..####";
            case '%':
                return "#.#..#.#.#..#.#";
            case 'k':
                return "#..#.###.#.##.#";
            case 'm':
                return "...##.####.##.#";
            case '.':
                return ".............#.";
            default:
                return "...............";
        }
    }
    std::vector<std::uint8_t> _pixels;
};

}  // namespace

bool writePlot(const FairnessReport& report, const std::string& file) {
    Canvas c;
    const float plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    // Keeps px() from dividing by zero when the report covers no distance.
    const float to = std::max(report.to, 1.0f);
    auto px = [&](float distance) { return kLeft + distance / to * plotW; };
    // Pixel rows count downwards, so the share is turned over: 1 lands on row 20, 0.5 on 225 and 0
    // on 430.
    auto py = [&](float share) { return kTop + (1.0f - share) * plotH; };
    const Rgb grid{225, 228, 232}, axis{60, 64, 72}, curve{217, 83, 30};
    for (int p = 0; p <= 10; ++p) {
        c.line(px(0), py(p / 10.0f), px(to), py(p / 10.0f), grid);
        const std::string label = std::to_string(p * 10) + "%";
        // Labels end 10 pixels left of the axis; the 5 is half the height of a digit at scale 2,
        // which centres it on its grid line.
        c.text(kLeft - 10 - Canvas::textWidth(label, 2), static_cast<int>(py(p / 10.0f)) - 5, label, 2, axis);
    }
    // Rounds down, so 2500 m gets lines at 0, 1 and 2 km.
    const int kms = static_cast<int>(to / 1000.0f);
    for (int k = 0; k <= kms; ++k) {
        c.line(px(k * 1000.0f), py(0), px(k * 1000.0f), py(1), grid);
        const std::string label = std::to_string(k);
        c.text(static_cast<int>(px(k * 1000.0f)) - Canvas::textWidth(label, 2) / 2, kHeight - kBottom + 10, label, 2,
               axis);
    }
    c.text(kWidth / 2 - Canvas::textWidth("km", 2) / 2, kHeight - kBottom + 30, "km", 2, axis);
    // The axes go over the grid, and the curve over both.
    c.line(px(0), py(0), px(to), py(0), axis, 2);
    c.line(px(0), py(0), px(0), py(1), axis, 2);
    for (std::size_t i = 1; i < report.passableShare.size(); ++i) {
        // The 100 here must match the step at which summarise() samples the share. The last sample
        // can lie just past `to`, so its end is held to the plot's edge.
        const float d0 = static_cast<float>(i - 1) * 100.0f, d1 = static_cast<float>(i) * 100.0f;
        c.line(px(d0), py(report.passableShare[i - 1]), px(std::min(d1, to)), py(report.passableShare[i]), curve, 3);
    }
    return c.save(file);
}
