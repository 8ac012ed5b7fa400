// Puts pictures of one screen at several shapes side by side in one picture, so that a person sees
// them together:
//   tarmiro-contact-sheet OUT.png HEIGHT PICTURE[:TOP,BOTTOM]...
// Each picture is scaled to HEIGHT pixels; TOP and BOTTOM (in the picture's own pixels) mark the
// strips a phone keeps for itself, tinted so that a reader sees what they cover.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    int insetTop = 0, insetBottom = 0;
};

bool load(const std::string& arg, Picture& p) {
    std::string file = arg;
    if (const auto colon = arg.rfind(':'); colon != std::string::npos) {
        file = arg.substr(0, colon);
        if (std::sscanf(arg.c_str() + colon + 1, "%d,%d", &p.insetTop, &p.insetBottom) != 2) return false;
    }
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return false;
    p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
    stbi_image_free(data);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUT.png HEIGHT PICTURE[:TOP,BOTTOM]...\n", argv[0]);
        return 2;
    }
    const int height = std::atoi(argv[2]);
    if (height < 16 || height > 8192) {
        std::fprintf(stderr, "%s: HEIGHT must be 16 to 8192 pixels\n", argv[0]);
        return 2;
    }
    std::vector<Picture> pictures;
    for (int i = 3; i < argc; ++i) {
        Picture p;
        if (!load(argv[i], p)) {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[i]);
            return 1;
        }
        pictures.push_back(std::move(p));
    }
    constexpr int kGap = 24;
    std::vector<int> widths;
    int total = kGap;
    for (const Picture& p : pictures) {
        widths.push_back(p.width * height / p.height);
        total += widths.back() + kGap;
    }
    const int sheetHeight = height + 2 * kGap;
    std::vector<unsigned char> sheet(static_cast<std::size_t>(total) * sheetHeight * 3, 40);
    int x0 = kGap;
    for (std::size_t n = 0; n < pictures.size(); ++n) {
        const Picture& p = pictures[n];
        const float scale = static_cast<float>(p.height) / static_cast<float>(height);
        for (int y = 0; y < height; ++y) {
            const int sy = std::min(static_cast<int>(static_cast<float>(y) * scale), p.height - 1);
            const bool inset = sy < p.insetTop || sy >= p.height - p.insetBottom;
            for (int x = 0; x < widths[n]; ++x) {
                const int sx = std::min(static_cast<int>(static_cast<float>(x) * scale), p.width - 1);
                const unsigned char* src = &p.rgb[(static_cast<std::size_t>(sy) * p.width + sx) * 3];
                unsigned char* dst = &sheet[(static_cast<std::size_t>(y + kGap) * total + x0 + x) * 3];
                for (int c = 0; c < 3; ++c)  // an inset strip shows through a red tint
                    dst[c] = inset ? static_cast<unsigned char>((src[c] + (c == 0 ? 255 : 0)) / 2) : src[c];
            }
        }
        x0 += widths[n] + kGap;
    }
    if (!stbi_write_png(argv[1], total, sheetHeight, 3, sheet.data(), total * 3)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
