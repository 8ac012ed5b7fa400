// The game drawn offscreen by the real binary: the picture of a run must show a sky above and a
// street below, in more than a handful of colours. Skips where no GL context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "support/temp_dir.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    struct Colour {
        float r, g, b;
        float luminance() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
    };
    // The mean colour of the rows from `top` to `bottom` (fractions of the height), 0..1 a channel.
    Colour band(float top, float bottom) const {
        double sum[3] = {0, 0, 0};
        long n = 0;
        for (int y = static_cast<int>(top * height); y < static_cast<int>(bottom * height); ++y)
            for (int x = 0; x < width; ++x, ++n)
                for (int c = 0; c < 3; ++c) sum[c] += rgb[(static_cast<std::size_t>(y) * width + x) * 3 + c];
        const auto mean = [&](int c) { return static_cast<float>(sum[c] / std::max(n, 1L) / 255.0); };
        return {mean(0), mean(1), mean(2)};
    }
    // Colours told apart at 5 bits a channel, so that a gradient's dithering does not count.
    std::size_t distinctColours() const {
        std::set<int> seen;
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
            seen.insert((rgb[i] >> 3) << 10 | (rgb[i + 1] >> 3) << 5 | rgb[i + 2] >> 3);
        return seen.size();
    }
};

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(Screenshot, ARunIsDrawnWithSkyAboveAndStreetBelow) {
    testing_support::TempDir dir;
    const auto shot = dir.path() / "run.png";
    const auto log = dir.path() / "log.txt";
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(TARMIRO_BINARY) +
                                " --scene SceneIngame --frames 30 --data-dir " + (dir.path() / "data").string() +
                                " --screenshot 30=" + shot.string() + " >" + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = readAll(log);
    if (status != 0 && (output.find("cannot make an OpenGL") != std::string::npos ||
                        output.find("cannot start SDL video") != std::string::npos))
        GTEST_SKIP() << "no GL context here: " << output;
    ASSERT_EQ(status, 0) << output;

    Picture p;
    int channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &p.width, &p.height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "not a PNG: " << shot;
    p.rgb.assign(pixels, pixels + static_cast<std::size_t>(p.width) * p.height * 3);
    stbi_image_free(pixels);

    EXPECT_GT(p.height, p.width) << "a phone held upright";
    EXPECT_GE(p.distinctColours(), 12u) << "a real picture, not a cleared screen";
    const Picture::Colour sky = p.band(0.0f, 0.1f);
    const Picture::Colour street = p.band(0.85f, 1.0f);
    EXPECT_GT(sky.luminance(), 0.4f) << "a lit sky at the top";
    EXPECT_GT(sky.b, 0.3f) << "with some blue in it";
    EXPECT_LT(street.luminance(), sky.luminance() - 0.2f) << "the asphalt below is darker than the sky";
}
