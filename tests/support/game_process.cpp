/*
 * Runs the game through the shell, reads its log once the command has ended, and decodes pictures
 * for comparison. The log text also tells a missing display from other failures. stb_image is
 * compiled in here with static linkage, so its functions stay private to this source.
 */
#include "support/game_process.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace testing_support {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool GameRun::noGlContext() const {
    return status != 0 && (output.find("cannot make an OpenGL") != std::string::npos ||
                           output.find("cannot start SDL video") != std::string::npos);
}

GameRun runGame(const std::string& arguments, const std::filesystem::path& log, const std::string& environment) {
    const std::string command = environment + " " + TARMIRO_BINARY + " " + arguments + " >" + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(log)};
}

Picture loadPicture(const std::string& file) {
    Picture p;
    int channels = 0;
    // The 3 asks for RGB whatever the file holds, hence the * 3 in the copy below.
    unsigned char* pixels = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (!pixels) return p;
    p.rgb.assign(pixels, pixels + static_cast<std::size_t>(p.width) * p.height * 3);
    stbi_image_free(pixels);
    return p;
}

double differingShare(const Picture& a, const Picture& b, int tolerance) {
    long differing = 0;
    const std::size_t n = std::min(a.rgb.size(), b.rgb.size());
    // The bytes become int before subtracting: 10 against 25 gives 15, over a tolerance of 10 but
    // not of 15.
    for (std::size_t i = 0; i < n; ++i) differing += std::abs(a.rgb[i] - b.rgb[i]) > tolerance;
    return static_cast<double>(differing) / static_cast<double>(std::max<std::size_t>(n, 1));
}

}  // namespace testing_support
