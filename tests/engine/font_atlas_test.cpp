#include "render/font_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/log.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class FontAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (std::filesystem::exists(kFont)) atlas = new engine::FontAtlas(*engine::FontAtlas::bake(kFont));
    }
    static void TearDownTestSuite() { delete atlas; }
    void SetUp() override {
        if (!atlas) GTEST_SKIP() << "the DejaVu font is not installed";
    }
    static engine::FontAtlas* atlas;
};

engine::FontAtlas* FontAtlasTest::atlas = nullptr;

float width(const std::vector<engine::GlyphQuad>& quads) {
    return quads.back().max.x - quads.front().min.x;
}

TEST_F(FontAtlasTest, AlignmentPlacesTheLineAroundTheOrigin) {
    const auto left = atlas->layout("PLAY", 1.0f, engine::TextAlignment::Left);
    const auto centre = atlas->layout("PLAY", 1.0f, engine::TextAlignment::Center);
    const auto right = atlas->layout("PLAY", 1.0f, engine::TextAlignment::Right);
    ASSERT_EQ(left.size(), 4u);
    // The line moves by its whole advance when right-aligned and by half of it when centred; the
    // advance is the ink's width give or take the bearings, inside the distance field's margins.
    const float toCentre = centre.front().min.x - left.front().min.x;
    const float toRight = right.front().min.x - left.front().min.x;
    EXPECT_NEAR(toRight, 2.0f * toCentre, 1e-4f);
    EXPECT_NEAR(-toRight, width(left) - 2.0f * engine::FontAtlas::kPadding / engine::FontAtlas::kPixelsPerEm, 0.1f);
    EXPECT_NEAR(left.front().min.x, 0.0f, 0.2f);
    // Capitals sit centred on y = 0 (the distance-field margin lies outside the glyph).
    EXPECT_NEAR(centre.front().min.y + centre.front().max.y, 0.0f, 0.05f);
}

TEST_F(FontAtlasTest, SizeScalesTheLineAndSpacesDrawNothing) {
    const auto small = atlas->layout("a b", 0.5f, engine::TextAlignment::Left);
    const auto big = atlas->layout("a b", 2.0f, engine::TextAlignment::Left);
    ASSERT_EQ(small.size(), 2u);
    EXPECT_NEAR(width(big), 4.0f * width(small), 1e-3f);
}

TEST_F(FontAtlasTest, Utf8IsDecodedAndUnknownCharactersShowAsQuestionMarks) {
    EXPECT_EQ(engine::decodeUtf8("ñ€"), std::u32string(U"ñ€"));
    EXPECT_EQ(engine::decodeUtf8("a\xC3"), std::u32string(U"a\uFFFD"));  // cut in the middle of a character
    const auto spanish = atlas->layout("¡Olé!", 1.0f, engine::TextAlignment::Left);
    EXPECT_EQ(spanish.size(), 5u);
    const auto unknown = atlas->layout("\u4E2D", 1.0f, engine::TextAlignment::Left);
    const auto question = atlas->layout("?", 1.0f, engine::TextAlignment::Left);
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0].uvMin, question[0].uvMin);
}

TEST_F(FontAtlasTest, LineBreaksStackCentredLinesAroundTheOrigin) {
    const auto one = atlas->layout("AB", 1.0f, engine::TextAlignment::Center);
    const auto two = atlas->layout("AB\nAB", 1.0f, engine::TextAlignment::Center);
    ASSERT_EQ(two.size(), 4u);  // the break itself draws nothing
    const float step = engine::FontAtlas::kLineHeightEm;
    // The first line moves up by half a line, the second lies one line below it, same columns.
    EXPECT_NEAR(two[0].min.y, one[0].min.y + step * 0.5f, 1e-4f);
    EXPECT_NEAR(two[2].min.y, two[0].min.y - step, 1e-4f);
    EXPECT_NEAR(two[2].min.x, two[0].min.x, 1e-4f);
    // Each line is aligned on its own: a short line under a long one is centred under it.
    const auto mixed = atlas->layout("WWWW\nW", 1.0f, engine::TextAlignment::Center);
    ASSERT_EQ(mixed.size(), 5u);
    EXPECT_NEAR(mixed[4].min.x + mixed[4].max.x, 0.0f, 0.05f);
    // An empty first line still takes its place.
    const auto blank = atlas->layout("\nAB", 1.0f, engine::TextAlignment::Center);
    EXPECT_NEAR(blank[0].min.y, two[2].min.y, 1e-4f);
}

TEST(FontAtlasBakeTest, GlyphsAreBakedWhenFirstLaidOutAndOnlyOnce) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "the DejaVu font is not installed";
    std::optional<engine::FontAtlas> atlas = engine::FontAtlas::bake(kFont);
    ASSERT_TRUE(atlas);
    const auto inked = [&] {
        return std::count_if(atlas->pixels().begin(), atlas->pixels().end(), [](auto p) { return p > 0; });
    };
    EXPECT_EQ(inked(), 0);
    const std::uint64_t before = atlas->revision();
    const auto first = atlas->layout("PLAY", 1.0f, engine::TextAlignment::Left);
    EXPECT_EQ(atlas->revision(), before + 4);  // one glyph each
    const auto inkOfPlay = inked();
    EXPECT_GT(inkOfPlay, 0);
    // The same letters again add nothing; a new one adds itself, and the first ones stay where they were.
    const auto again = atlas->layout("PAY", 1.0f, engine::TextAlignment::Left);
    EXPECT_EQ(atlas->revision(), before + 4);
    EXPECT_EQ(again[0].uvMin, first[0].uvMin);
    atlas->layout("PLAYS", 1.0f, engine::TextAlignment::Left);
    EXPECT_EQ(atlas->revision(), before + 5);
    EXPECT_GT(inked(), inkOfPlay);
}

TEST_F(FontAtlasTest, AppendingALayoutKeepsWhatTheListHeldAndAddsTheSameQuads) {
    const auto alone = atlas->layout("Olé\nAB", 1.5f, engine::TextAlignment::Right);
    std::vector<engine::GlyphQuad> quads = atlas->layout("x", 1.0f, engine::TextAlignment::Left);
    const engine::GlyphQuad kept = quads.front();
    atlas->appendLayout("Olé\nAB", 1.5f, engine::TextAlignment::Right, quads);
    ASSERT_EQ(quads.size(), alone.size() + 1);
    EXPECT_EQ(quads.front().min, kept.min);
    for (std::size_t i = 0; i < alone.size(); ++i) {
        EXPECT_EQ(quads[i + 1].min, alone[i].min) << i;
        EXPECT_EQ(quads[i + 1].uvMax, alone[i].uvMax) << i;
    }
}

TEST(FontAtlasBakeTest, AMissingFontIsLoggedAndGivesNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(engine::FontAtlas::bake("/nonexistent/font.ttf"));
    EXPECT_TRUE(log.contains("/nonexistent/font.ttf"));
}

}  // namespace
