/*
 * Checks the mesh renderer's material values and how templates fill in renderers and labels. The
 * first tests use a renderer on its own, without a world. The others write JSON templates into a
 * temporary assets folder, build a world on it and instantiate from there, so the files have to
 * exist before they are asked for. Values are read back through the components and through the
 * world's dump, and bad templates must fail with the field named.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "engine/mesh.h"
#include "engine/text.h"
#include "engine/world.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A throw-away assets folder with one scene and the given templates.
class TemplateFolder {
public:
    // The process id in the name keeps test processes running at the same time apart. Within one
    // process the folder name repeats, which works because the destructor removes the folder
    // before the next test makes its own.
    TemplateFolder() : _root(fs::temp_directory_path() / ("tarmiro-material-" + std::to_string(::getpid()))) {
        fs::create_directories(_root / "templates");
        fs::create_directories(_root / "scenes");
        write("build.json", R"({"scenes": ["Empty"]})");
        write("scenes/Empty.json", R"({"objects": []})");
    }
    ~TemplateFolder() { fs::remove_all(_root); }
    void write(const std::string& path, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before it enters the index.
        std::ofstream(_root / path) << text;
        testing_support::addToAssetIndex(_root, path);
    }
    const fs::path& root() const { return _root; }

private:
    fs::path _root;
};

TEST(MaterialTest, FloatPropertiesAreSetReadAndDefaulted) {
    engine::MeshRenderer bar;
    EXPECT_FALSE(bar.hasFloat("_Width"));
    EXPECT_FLOAT_EQ(bar.getFloat("_Width"), 0.0f);
    // The second argument is the fallback for a property that was not set; without it the fallback
    // is 0.
    EXPECT_FLOAT_EQ(bar.getFloat("_Width", 1.0f), 1.0f);
    bar.setFloat("_Width", 0.5f);
    bar.setFloat("_Width", 1.2f);  // no clamp on the stored value; the drawing clamps
    EXPECT_TRUE(bar.hasFloat("_Width"));
    EXPECT_FLOAT_EQ(bar.material().getFloat("_Width"), 1.2f);

    engine::LogCapture log;
    // NaN is refused rather than stored: the earlier 1.2 stays, and the log names the property.
    bar.setFloat("_Width", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(bar.getFloat("_Width"), 1.2f);
    EXPECT_TRUE(log.contains("_Width"));
}

TEST(MaterialTest, TransparencyFollowsAlpha) {
    engine::MeshRenderer r;
    // A renderer starts out opaque; an alpha of 0.5 is enough to make it transparent.
    EXPECT_FALSE(r.transparent());
    r.setColor({1, 0, 0, 0.5f});
    EXPECT_TRUE(r.transparent());
}

TEST(MaterialTest, TemplatesAuthorShapesMaterialsAndLabelsAndTheDumpShowsThem) {
    TemplateFolder folder;
    folder.write("templates/Bar.json", R"({
      "name": "Bar",
      "children": [
        {"name": "Fill", "components": [{"type": "MeshRenderer", "mesh": "quad", "size": [4, 0.5, 1],
                                         "color": "#38C172", "emission": [0.1, 0.1, 0.1],
                                         "floats": {"_Width": 0.25}}]},
        {"name": "Label", "components": [{"type": "TextLabel", "text": "0 %", "size": 0.6, "alignment": "left",
                                          "outlineColor": "#000000C0"}]}
      ]})");
    engine::World world(engine::WorldConfig{folder.root(), fs::temp_directory_path(), 1});
    engine::Object* bar = world.instantiate(engine::TemplateRef{"Bar"});
    ASSERT_NE(bar, nullptr);
    auto* fill = bar->findChild("Fill")->getComponent<engine::MeshRenderer>();
    auto* label = bar->findChild("Label")->getComponent<engine::TextLabel>();
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(fill->shape(), engine::MeshShape::Quad);
    EXPECT_EQ(fill->size(), engine::Vec3(4, 0.5f, 1));
    // The second pair of hex digits is green: C1 is 193, and 193 / 255 is about 0.757.
    EXPECT_NEAR(fill->color().y, 0xC1 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(fill->getFloat("_Width"), 0.25f);
    EXPECT_EQ(label->alignment(), engine::TextAlignment::Left);

    label->setText("40 %");
    fill->setFloat("_Width", 0.4f);
    // The dump is taken after both setters, so it must show the live values 0.4 and "40 %" and not
    // the 0.25 and "0 %" of the template.
    const engine::Json dump = world.dump();
    const engine::Json& children = dump["objects"][0]["children"];
    // The float suffix matters: 0.4f widened to double is not equal to the double 0.4.
    EXPECT_EQ(children[0]["components"][0]["fields"]["floats"]["_Width"], 0.4f);
    EXPECT_EQ(children[0]["components"][0]["fields"]["mesh"], "quad");
    EXPECT_EQ(children[1]["components"][0]["fields"]["text"], "40 %");
}

TEST(MaterialTest, UnknownShapeOrAlignmentIsAnAssetErrorNamingTheField) {
    TemplateFolder folder;
    folder.write("templates/Odd.json",
                 R"({"name": "Odd", "components": [{"type": "MeshRenderer", "mesh": "teapot"}]})");
    // The alignment is a number here, where the working template above uses a word.
    folder.write("templates/Skew.json", R"({"name": "Skew", "components": [{"type": "TextLabel", "alignment": 3}]})");
    engine::World world(engine::WorldConfig{folder.root(), fs::temp_directory_path(), 1});
    engine::LogCapture log;
    EXPECT_EQ(world.instantiate(engine::TemplateRef{"Odd"}), nullptr);
    EXPECT_EQ(world.instantiate(engine::TemplateRef{"Skew"}), nullptr);
    EXPECT_TRUE(log.contains("mesh"));
    EXPECT_TRUE(log.contains("alignment"));
    // The same two templates are treated differently by the two calls: instantiate logs the error
    // and returns null, while validation throws.
    EXPECT_THROW(world.validateAssets(), engine::AssetError);
}

}  // namespace
