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

// Draws `scene` offscreen with the real binary and reads the picture back; skips the test where no GL
// context can be made.
class Screenshot : public testing::Test {
protected:
    Picture shoot(const std::string& scene, int frames) {
        const auto shot = _dir.path() / (scene + ".png");
        const auto log = _dir.path() / "log.txt";
        // The GL driver is unloaded at exit and keeps what it allocated: a sanitizer build would report
        // that as leaks of an unknown module, so leak checking is off for this one child process.
        const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                                    std::string(TARMIRO_BINARY) +
                                    " --scene " + scene + " --frames " + std::to_string(frames) + " --data-dir " +
                                    (_dir.path() / "data").string() + " --screenshot " + std::to_string(frames) + "=" +
                                    shot.string() + " >" + log.string() + " 2>&1";
        const int status = std::system(command.c_str());
        const std::string output = readAll(log);
        Picture p;
        if (status != 0 && (output.find("cannot make an OpenGL") != std::string::npos ||
                            output.find("cannot start SDL video") != std::string::npos)) {
            _skipped = true;
            return p;
        }
        EXPECT_EQ(status, 0) << output;
        int channels = 0;
        unsigned char* pixels = stbi_load(shot.c_str(), &p.width, &p.height, &channels, 3);
        EXPECT_NE(pixels, nullptr) << "not a PNG: " << shot;
        if (!pixels) return p;
        p.rgb.assign(pixels, pixels + static_cast<std::size_t>(p.width) * p.height * 3);
        stbi_image_free(pixels);
        return p;
    }
    bool skipped() const { return _skipped; }

    // The share of nearly white pixels in a box (fractions of the picture): labels are white.
    static float whiteShare(const Picture& p, float left, float top, float right, float bottom) {
        long white = 0, n = 0;
        for (int y = static_cast<int>(top * p.height); y < static_cast<int>(bottom * p.height); ++y)
            for (int x = static_cast<int>(left * p.width); x < static_cast<int>(right * p.width); ++x, ++n) {
                const unsigned char* c = &p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3];
                white += c[0] > 235 && c[1] > 235 && c[2] > 235;
            }
        return n ? static_cast<float>(white) / static_cast<float>(n) : 0.0f;
    }

private:
    testing_support::TempDir _dir;
    bool _skipped = false;
};

TEST_F(Screenshot, ARunIsDrawnWithSkyAboveStreetBelowAndTheHudsNumbers) {
    const Picture p = shoot("SceneIngame", 30);
    if (skipped()) GTEST_SKIP() << "no GL context here";
    ASSERT_FALSE(p.rgb.empty());
    EXPECT_GT(p.height, p.width) << "a phone held upright";
    EXPECT_GE(p.distinctColours(), 12u) << "a real picture, not a cleared screen";
    const Picture::Colour sky = p.band(0.0f, 0.1f);
    const Picture::Colour street = p.band(0.85f, 1.0f);
    EXPECT_GT(sky.luminance(), 0.4f) << "a lit sky at the top";
    EXPECT_GT(sky.b, 0.3f) << "with some blue in it";
    EXPECT_LT(street.luminance(), sky.luminance() - 0.2f) << "the asphalt below is darker than the sky";
    EXPECT_GT(whiteShare(p, 0.7f, 0.05f, 0.98f, 0.2f), 0.05f) << "the score and distance labels at the top right";
}

TEST_F(Screenshot, TheLoadingSceneAndTheMainMenuAreRealPictures) {
    for (const char* scene : {"Scene0", "SceneMainMenu"}) {
        const Picture p = shoot(scene, 5);
        if (skipped()) GTEST_SKIP() << "no GL context here";
        ASSERT_FALSE(p.rgb.empty()) << scene;
        EXPECT_GE(p.distinctColours(), 12u) << scene << ": a real picture, not a cleared screen";
        EXPECT_GT(whiteShare(p, 0.0f, 0.0f, 1.0f, 1.0f), 0.005f) << scene << ": white labels are drawn";
    }
    const Picture menu = shoot("SceneMainMenu", 5);
    EXPECT_GT(whiteShare(menu, 0.05f, 0.1f, 0.95f, 0.22f), 0.1f) << "the title near the top";
}
