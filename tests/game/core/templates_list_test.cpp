/*
 * Checks the lookups of a TemplatesList by skater type, by name and at random, against a small
 * catalogue written for these tests. The fixture registers the game's types and its own probe,
 * then instantiates the catalogue template. That order matters, since the JSON names its
 * components by their registered types.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/TemplatesList.h"
#include "register_types.h"
#include "support/engine_world.h"

using testing_support::AssetFiles;
using testing_support::EngineWorld;

namespace {

// A catalogue over templates that carry only what the lookups read.
const AssetFiles kCatalogue = {
    {"templates/SkA.json", R"({"components": [{"type": "Probe", "_skaterType": 1}]})"},
    {"templates/SkB.json", R"({"components": [{"type": "Probe", "_skaterType": 1}]})"},
    {"templates/SkC.json", R"({"components": [{"type": "Probe", "_skaterType": 2}]})"},
    {"templates/GuiHud.json", R"({})"},
    {"templates/GuiOptions.json", R"({})"},
    {"templates/Block.json", R"({})"},
    {"templates/Crate.json", R"({})"},
    {"templates/Catalogue.json", R"({"name": "TemplatesList", "components": [{"type": "TemplatesList",
        "Skater": ["SkA", "SkB", "SkC"], "Gui": ["GuiHud", "GuiOptions", "GuiHud"],
        "Obstacles": ["Block", "Crate"], "Cars": ["Crate"], "Coin": "Block"}]})"},
};

// This type is local to the file, so the game code cannot name it: the lookup by skater type has
// to go by the "_skaterType" field alone.
class Probe : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Probe)
public:
    static void reflect(engine::TypeBuilder& t) { t.field("_skaterType", &Probe::_skaterType); }
    int _skaterType = 0;
};

struct Fixture {
    EngineWorld w{kCatalogue};
    // Belongs to an object in the world, so it is valid only while w lives.
    TemplatesList* list;
    Fixture() {
        registerGameTypes(w->types());
        w->types().add<Probe>();
        list = w->instantiate({"Catalogue"})->getComponent<TemplatesList>();
    }
};

}  // namespace

TEST(TemplatesList, FindsTheLastMatchingSkaterAndGui) {
    Fixture f;
    // SkA and SkB both carry type 1 and the later entry wins. No template carries type 5, so that
    // lookup gives an empty reference.
    EXPECT_EQ(f.list->getSkater(eSkaterType::skater1).name, "SkB");
    EXPECT_EQ(f.list->getSkater(eSkaterType::skater2).name, "SkC");
    EXPECT_TRUE(f.list->getSkater(eSkaterType::skater5).empty());
    EXPECT_EQ(f.list->getGui("GuiOptions").name, "GuiOptions");
    EXPECT_TRUE(f.list->getGui("guihud").empty()) << "names compare case-sensitively";
    EXPECT_EQ(f.list->getCoin().name, "Block");
}

TEST(TemplatesList, RandomPicksCoverTheListAndAListOfOneAlwaysGivesIt) {
    Fixture f;
    std::set<std::string> seen;
    // If the picks are even, fifty in a row miss one of the two names with a chance of only 2 in
    // 2^50.
    for (int i = 0; i < 50; ++i) seen.insert(f.list->getObstacle().name);
    EXPECT_EQ(seen, (std::set<std::string>{"Block", "Crate"}));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(f.list->getCar().name, "Crate");
}

TEST(TemplatesList, AnEmptyListGivesNothingAndSaysSo) {
    Fixture f;
    engine::LogCapture log;
    // The catalogue sets no street list, so it is still empty here.
    EXPECT_TRUE(f.list->getStreet().empty());
    EXPECT_TRUE(log.contains("empty"));
}

TEST(TemplatesList, SurvivesSceneChanges) {
    Fixture f;
    EXPECT_TRUE(f.list->object().persistent());
}
