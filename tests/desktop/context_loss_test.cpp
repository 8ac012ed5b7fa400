// The GL context dropped and made anew in the middle of a run, as a phone may do while the app is in
// the background: the renderer makes every GPU object again (shaders, meshes, the font atlases), so the
// frame after the loss looks like the frame before it. Drawn offscreen by the real binary; skips where
// no GL context can be made.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "support/temp_dir.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

Picture load(const std::string& file) {
    Picture p;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (!pixels) return p;
    p.rgb.assign(pixels, pixels + static_cast<std::size_t>(p.width) * p.height * 3);
    stbi_image_free(pixels);
    return p;
}

// The share of channel values that differ by more than `tolerance` levels.
double differingShare(const Picture& a, const Picture& b, int tolerance) {
    long differing = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) differing += std::abs(a.rgb[i] - b.rgb[i]) > tolerance;
    return static_cast<double>(differing) / static_cast<double>(std::max<std::size_t>(a.rgb.size(), 1));
}

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(ContextLoss, TheFramesAfterANewContextLookAsBefore) {
    testing_support::TempDir dir;
    const auto log = dir.path() / "log.txt";
    // A still scene with meshes of every kind, text of both weights and the sky: nothing moves between
    // frames 4 and 5, so only the context can make them differ.
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                                std::string(TARMIRO_BINARY) + " --scene SceneRenderCheck --frames 5 --lose-context 4" +
                                " --screenshot 4=" + dir.str() + "/before.png --screenshot 5=" + dir.str() +
                                "/after.png --data-dir " + dir.str() + "/data >" + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = readAll(log);
    if (status != 0 && (output.find("cannot make an OpenGL") != std::string::npos ||
                        output.find("cannot start SDL video") != std::string::npos))
        GTEST_SKIP() << "no GL context here";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("Renderer: rebuilt in a new GL context"), std::string::npos) << output;
    EXPECT_EQ(output.find("shader failed"), std::string::npos) << output;

    const Picture before = load(dir.str() + "/before.png"), after = load(dir.str() + "/after.png");
    ASSERT_FALSE(before.rgb.empty());
    ASSERT_EQ(before.rgb.size(), after.rgb.size());
    // A framebuffer read can differ by a level here and there; a missing mesh or label differs by far more.
    EXPECT_LT(differingShare(before, after, 2), 0.001) << "the picture changed with the context";
}
