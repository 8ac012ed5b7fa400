/*
 * Checks how mesh and text components get their look, from setters or from JSON templates, and
 * what happens to values they cannot use. The tests that need a world first write templates into a
 * temporary assets folder and then build the world from its config. Instantiated objects are
 * inspected through their components and through the world's dump. Refused values are looked for
 * in a log capture that has to exist before the call that logs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "engine/mesh.h"
#include "engine/text.h"
#include "engine/world.h"
#include "support/temp_dir.h"

namespace {

// A throw-away assets folder with one scene and the given templates, and a data folder of its own.
class TemplateFolder {
public:
    // The single scene has no objects, so a template instantiated by a test is the first object in
    // the dump.
    TemplateFolder() {
        _assets.write("build.json", R"({"scenes": ["Empty"]})");
        _assets.write("scenes/Empty.json", R"({"objects": []})");
    }
    void write(const std::string& path, const std::string& text) { _assets.write(path, text); }
    // Points into both temporary folders, so a TemplateFolder is declared before the world that
    // uses it and is destroyed after it.
    engine::WorldConfig config() const { return {_assets.path(), _data.path(), 1}; }

private:
    testing_support::TempDir _assets, _data;
};

TEST(MaterialTest, FloatPropertiesAreSetReadAndDefaulted) {
    engine::MeshRenderer bar;
    EXPECT_FALSE(bar.hasFloat("_Width"));
    EXPECT_FLOAT_EQ(bar.getFloat("_Width"), 0.0f);
    // The fallback belongs to the call and is not stored: the read above answered 0, this one
    // answers 1.
    EXPECT_FLOAT_EQ(bar.getFloat("_Width", 1.0f), 1.0f);
    bar.setFloat("_Width", 0.5f);
    bar.setFloat("_Width", 1.2f);  // no clamp on the stored value; the drawing clamps
    EXPECT_TRUE(bar.hasFloat("_Width"));
    EXPECT_FLOAT_EQ(bar.material().getFloat("_Width"), 1.2f);

    engine::LogCapture log;
    // NaN is refused: the 1.2 set before stays, and the log names the property.
    bar.setFloat("_Width", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(bar.getFloat("_Width"), 1.2f);
    EXPECT_TRUE(log.contains("_Width"));
}

TEST(MaterialTest, TransparencyFollowsAlpha) {
    engine::MeshRenderer r;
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
    engine::World world(folder.config());
    engine::Object* bar = world.instantiate(engine::TemplateRef{"Bar"});
    ASSERT_NE(bar, nullptr);
    auto* fill = bar->findChild("Fill")->getComponent<engine::MeshRenderer>();
    auto* label = bar->findChild("Label")->getComponent<engine::TextLabel>();
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(fill->shape(), engine::MeshShape::Quad);
    EXPECT_EQ(fill->size(), engine::Vec3(4, 0.5f, 1));
    // y holds green, the middle pair of #38C172: 0xC1 is 193, and 193 / 255 is about 0.757.
    EXPECT_NEAR(fill->color().y, 0xC1 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(fill->getFloat("_Width"), 0.25f);
    EXPECT_EQ(label->alignment(), engine::TextAlignment::Left);

    // Both values are changed after instantiation, so the dump must show the live state, 0.4 and
    // "40 %", and not the template's 0.25 and "0 %".
    label->setText("40 %");
    fill->setFloat("_Width", 0.4f);
    const engine::Json dump = world.dump();
    const engine::Json& children = dump["objects"][0]["children"];
    // Children keep the template's order, Fill then Label. The literal is 0.4f because a float
    // widened to double is not equal to the double 0.4.
    EXPECT_EQ(children[0]["components"][0]["fields"]["floats"]["_Width"], 0.4f);
    EXPECT_EQ(children[0]["components"][0]["fields"]["mesh"], "quad");
    EXPECT_EQ(children[1]["components"][0]["fields"]["text"], "40 %");
}

TEST(MaterialTest, UnknownShapeOrAlignmentIsAnAssetErrorNamingTheField) {
    TemplateFolder folder;
    // One template names a shape that does not exist; the other gives a number where the alignment
    // is a text.
    folder.write("templates/Odd.json",
                 R"({"name": "Odd", "components": [{"type": "MeshRenderer", "mesh": "teapot"}]})");
    folder.write("templates/Skew.json", R"({"name": "Skew", "components": [{"type": "TextLabel", "alignment": 3}]})");
    engine::World world(folder.config());
    engine::LogCapture log;
    // Instantiating a bad template returns null and logs the field, while validateAssets() below
    // throws for the same folder.
    EXPECT_EQ(world.instantiate(engine::TemplateRef{"Odd"}), nullptr);
    EXPECT_EQ(world.instantiate(engine::TemplateRef{"Skew"}), nullptr);
    EXPECT_TRUE(log.contains("mesh"));
    EXPECT_TRUE(log.contains("alignment"));
    EXPECT_THROW(world.validateAssets(), engine::AssetError);
}

}  // namespace
