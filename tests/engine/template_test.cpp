/*
 * Checks how JSON templates become object trees: references, nested copies with overrides, later
 * copies against the first, and the errors that bad files give. Each test hands a few asset files
 * to an EngineWorld, instantiates or validates them, and looks at the result through findChild and
 * the Recorder behaviour. Recorder also feeds a journal of hooks that is reached through a global
 * function, so a test that compares it has to clear it between copies.
 */
#include <gtest/gtest.h>

#include "support/engine_world.h"

using testing_support::EngineWorld;
using testing_support::Recorder;

TEST(Templates, ReferencesAreRemappedToEachCopysOwnObjects) {
    EngineWorld w(testing_support::AssetFiles{{"templates/Board.json", R"({
      "components": [{"type": "Recorder", "label": "board", "target": {"ref": "Wheels/Front"}}],
      "children": [{"name": "Wheels", "children": [{"name": "Front", "position": [0, 0, 1]}]}]
    })"}});
    // The two copies stand at different places, so a reference left pointing into the other copy
    // or the template shows up in the position as well as in the pointer. With no turn or scale
    // above it, Front ends at x = 5 + 0 and z = 0 + 1.
    engine::Object* a = w->instantiate({"Board"}, engine::Vec3(5, 0, 0), engine::Quat(1, 0, 0, 0));
    engine::Object* b = w->instantiate({"Board"}, engine::Vec3(-5, 0, 0), engine::Quat(1, 0, 0, 0));
    Recorder* ra = a->getComponent<Recorder>();
    Recorder* rb = b->getComponent<Recorder>();
    EXPECT_EQ(ra->target.get(), a->findChild("Wheels/Front"));
    EXPECT_EQ(rb->target.get(), b->findChild("Wheels/Front"));
    EXPECT_FLOAT_EQ(ra->target->position().x, 5.0f);
    EXPECT_FLOAT_EQ(ra->target->position().z, 1.0f);
}

TEST(Templates, NestedCopiesKeepTheirOwnReferencesAndTakeOverrides) {
    EngineWorld w(testing_support::AssetFiles{
        {"templates/Wheel.json", R"({"components": [{"type": "Recorder", "label": "wheel", "target": {"ref": "Hub"}}],
                                    "children": [{"name": "Hub"}]})"},
        {"templates/Cart.json", R"({"children": [{"template": "Wheel", "name": "Left", "position": [-1, 0, 0]},
                                                 {"template": "Wheel", "name": "Right", "position": [1, 0, 0]}]})"},
    });
    engine::Object* cart = w->instantiate({"Cart"});
    engine::Object* left = cart->findChild("Left");
    ASSERT_NE(left, nullptr);
    // Both wheels have a child called Hub, so the reference has to be resolved from the nested
    // copy's root and not from the cart's.
    EXPECT_EQ(left->getComponent<Recorder>()->target.get(), cart->findChild("Left/Hub"));
    EXPECT_FLOAT_EQ(cart->findChild("Right")->position().x, 1.0f);
}

// Every authored value, compared exactly: the transform's bits, each behaviour's fields as written.
void expectSameTree(const engine::Object& a, const engine::Object& b) {
    // The traces pile up through the recursion, so a failure deep in the tree prints the names of
    // all the objects above it.
    SCOPED_TRACE(a.name());
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.tag(), b.tag());
    EXPECT_EQ(a.layer(), b.layer());
    EXPECT_EQ(a.activeSelf(), b.activeSelf());
    EXPECT_EQ(a.activeInHierarchy(), b.activeInHierarchy());
    EXPECT_EQ(a.persistent(), b.persistent());
    EXPECT_EQ(a.localPosition(), b.localPosition());
    EXPECT_EQ(a.localRotation(), b.localRotation());
    EXPECT_EQ(a.localScale(), b.localScale());
    // An ASSERT, since the loop indexes both lists by the size of the first. It returns from this
    // call only: the caller goes on with the next child.
    ASSERT_EQ(a.behaviours().size(), b.behaviours().size());
    for (std::size_t i = 0; i < a.behaviours().size(); ++i) {
        const engine::Behaviour& x = *a.behaviours()[i];
        const engine::Behaviour& y = *b.behaviours()[i];
        // Compared by address: both behaviours must share one type record, which also lets the
        // field list of x serve for y.
        EXPECT_EQ(&x.type(), &y.type());
        EXPECT_EQ(x.enabled(), y.enabled());
        // Fields are compared in their written form, so a reference has to be written alike in
        // both copies although it leads to a different object in each.
        for (const engine::FieldInfo& f : x.type().fields) EXPECT_EQ(f.write(x), f.write(y)) << f.name;
    }
    ASSERT_EQ(a.children().size(), b.children().size());
    for (std::size_t i = 0; i < a.children().size(); ++i) expectSameTree(*a.children()[i], *b.children()[i]);
}

TEST(Templates, LaterCopiesEqualTheFirstBuiltFromTheFiles) {
    // The first copy is built from the files, the later ones from the template's prototype.
    EngineWorld w(testing_support::AssetFiles{
        {"templates/Wheel.json", R"({"components": [{"type": "Recorder", "label": "wheel", "target": {"ref": "Hub"}}],
                                    "children": [{"name": "Hub", "rotation": [0, 0, 90]}]})"},
        {"templates/Board.json", R"({"tag": "Board", "layer": 5,
          "components": [
            {"type": "Recorder", "label": "board", "target": {"ref": "Wheels/Front"}, "spawn": "Wheel"},
            {"type": "MeshRenderer", "mesh": "torus", "size": [0.7, 0.2, 0.7], "color": "#FFC83D",
             "emission": [0.2, 0.1, 0.0], "segments": 12, "floats": {"_Width": 0.25}},
            {"type": "Recorder", "label": "off", "enabled": false}],
          "children": [
            {"name": "Wheels", "rotation": [10, 20, 30], "scale": [2, 2, 2],
             "children": [{"name": "Front", "position": [0, 0, 1]},
                          {"template": "Wheel", "name": "Spare", "active": false, "tag": "Spare", "layer": 3,
                           "position": [0, 1, 0], "rotation": [90, 0, 0], "scale": [0.5, 0.5, 0.5]}]}]})"},
    });
    auto& journal = testing_support::journal();
    engine::Object* first = w->instantiate({"Board"});
    // Taken by value, because journal is a reference to the shared list that the loop clears and
    // fills again. It holds the whole journal, so the journal must be empty before the first copy
    // is made.
    const std::vector<std::string> firstHooks = journal;
    // Two rounds, so that a copy which altered the prototype would show in the one after it.
    for (int copy = 0; copy < 2; ++copy) {
        journal.clear();
        engine::Object* later = w->instantiate({"Board"});
        EXPECT_EQ(journal, firstHooks) << "the same hooks in the same order";
        expectSameTree(*first, *later);
        // References lead into each copy's own objects, a nested copy's from its own root.
        EXPECT_EQ(later->getComponent<Recorder>()->target.get(), later->findChild("Wheels/Front"));
        // Spare is authored inactive, and findChild has to reach it all the same.
        engine::Object* spare = later->findChild("Wheels/Spare");
        ASSERT_NE(spare, nullptr);
        EXPECT_EQ(spare->getComponent<Recorder>()->target.get(), later->findChild("Wheels/Spare/Hub"));
    }
    // All three copies bear this name by now, so the lookup has several to choose from.
    EXPECT_EQ(w->find("Board(Clone)"), first) << "copies are found by name in creation order";
}

TEST(Templates, TemplateFieldsNameOtherTemplates) {
    EngineWorld w(testing_support::AssetFiles{
        {"templates/Maker.json", R"({"components": [{"type": "Recorder", "label": "m", "spawn": "Maker"}]})"}});
    // A template may name itself in a field, which holds just the name and builds nothing; the
    // same template as its own child is refused, as the "self copy" case below shows.
    EXPECT_EQ(w->instantiate({"Maker"})->getComponent<Recorder>()->spawn.name, "Maker");
}

// One broken asset: file and text are put into the world, message is a part of the error expected,
// and what labels the case both in the output and, with its punctuation replaced, in the test's
// name.
struct BadAsset {
    const char* what;
    const char* file;
    const char* text;
    const char* message;
};

// GoogleTest finds this overload through the argument's namespace and prints the label in place of
// the struct's raw bytes.
void PrintTo(const BadAsset& b, std::ostream* os) {
    *os << b.what;
}

class BadTemplates : public ::testing::TestWithParam<BadAsset> {};

TEST_P(BadTemplates, FailValidationNamingTheFileAndTheKey) {
    const BadAsset& bad = GetParam();
    EngineWorld w(testing_support::AssetFiles{{bad.file, bad.text}});
    try {
        w->validateAssets();
        // FAIL returns from the test, so the object count below is checked only after an
        // AssetError. An exception of another type passes the handler by and is reported by
        // GoogleTest as a failure.
        FAIL() << "validation passed for " << bad.what;
    } catch (const engine::AssetError& e) {
        // A search and not an equality, so a row may give only the part that matters to it, as
        // "unknown layer 'Sky'" does without file or key.
        EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(w->objectCount(), 0u) << "nothing of a failed build stays behind";
}

// Key paths count from 0: children[0].components[0].target is the first component of the first
// child. The misspelt keys "lable" and "positon" are the faults under test and must stay misspelt.
// 1e999 is well-formed as text but overflows a double, and is reported as malformed JSON too.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTemplates,
    ::testing::Values(
        BadAsset{"malformed JSON", "templates/A.json", R"({"name": )", "templates/A.json: malformed JSON"},
        BadAsset{"number beyond a double", "templates/A.json", R"({"position": [1e999, 0, 0]})",
                 "templates/A.json: malformed JSON"},
        BadAsset{"unknown type", "templates/A.json", R"({"components": [{"type": "Nope"}]})",
                 "templates/A.json: components[0].type: unknown behaviour type 'Nope'"},
        BadAsset{"unknown field", "templates/A.json", R"({"components": [{"type": "Recorder", "lable": "x"}]})",
                 "templates/A.json: components[0].lable: unknown field of Recorder"},
        BadAsset{"wrong field type", "templates/A.json", R"({"components": [{"type": "Recorder", "label": 3}]})",
                 "templates/A.json: components[0].label: expected a string"},
        BadAsset{
            "reference outside", "templates/A.json",
            R"({"children": [{"name": "C", "components": [{"type": "Recorder", "target": {"ref": "Elsewhere"}}]}]})",
            "templates/A.json: children[0].components[0].target: reference 'Elsewhere' points at no object"},
        BadAsset{"unknown template field", "templates/A.json",
                 R"({"components": [{"type": "Recorder", "spawn": "Ghost"}]})",
                 "components[0].spawn: unknown template 'Ghost'"},
        BadAsset{"unknown key", "templates/A.json", R"({"positon": [0, 0, 0]})",
                 "templates/A.json: positon: unknown key"},
        BadAsset{"self copy", "templates/A.json", R"({"children": [{"template": "A"}]})", "contains a copy of itself"},
        BadAsset{"unknown layer", "templates/A.json", R"({"layer": "Sky"})", "unknown layer 'Sky'"},
        BadAsset{"scene copy of missing template", "scenes/Main.json", R"({"objects": [{"template": "Missing"}]})",
                 "scenes/Main.json: objects[0].template: unknown template 'Missing'"}),
    [](const auto& testCase) {
        // GoogleTest takes only letters, digits and underscores in these names, so "malformed
        // JSON" becomes malformed_JSON. Names must also be unique within the suite, so two labels
        // may not differ in punctuation alone.
        std::string n = testCase.param.what;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(Templates, AMissingTemplateAtRunTimeIsLoggedAndGivesNothing) {
    EngineWorld w;
    // Has to exist before the call below, whose message it catches. Unlike validateAssets, which
    // throws, instantiate reports a missing template through the log and a null result.
    engine::LogCapture log;
    EXPECT_EQ(w->instantiate({"Absent"}), nullptr);
    EXPECT_TRUE(log.contains("templates/Absent.json: no such template"));
}
