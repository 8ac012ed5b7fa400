/*
 * Checks that a broken animator controller stops loading with a message that leads to the fault,
 * and that two copies of one template keep their own parameters. Most broken controllers are the
 * good one's text with a single spot edited. Each is written to temporary assets beside the rider
 * template and given to validateAssets(), whose error must name the template, the controller and
 * the key. An edit and the text expected for it share a row, so they have to change together.
 */
#include <gtest/gtest.h>

#include "engine/animator_test_support.h"

namespace {

struct BadController {
    const char* name;
    std::string json;  // empty: no file at all
    const char* key;   // expected in the message after the file name
};

// Changes the first match only. If the pattern is gone, the check reports it and replace() then
// throws std::out_of_range, so a stale pattern cannot pass an unedited controller off as a broken
// one.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// The patterns match kRiderController letter for letter, spaces included, so a change to its
// layout has to be followed here.
std::vector<BadController> badControllers() {
    const std::string good = engine_test::kRiderController;
    return {
        {"missing file", "", "file is missing"},
        {"malformed JSON", "{\"clips\": ", "malformed JSON"},
        {"number beyond a double", replaced(good, "[0.25, [0, 1.2, 0]]", "[0.25, [0, 1e999, 0]]"), "malformed JSON"},
        {"unknown clip", replaced(good, R"("Jump": {"clip": "Jump"})", R"("Jump": {"clip": "Jumpp"})"),
         "states.Jump.clip: unknown clip 'Jumpp'"},
        {"unknown state", replaced(good, R"("to": "Jump")", R"("to": "Jumping")"), "transitions[0].to: unknown state"},
        {"unknown parameter", replaced(good, R"("param": "velocityX", "greater")", R"("param": "speed", "greater")"),
         "transitions[4].conditions[0].param: unknown parameter 'speed'"},
        {"keys out of order", replaced(good, "[0.25, [0, 1.2, 0]], [0.5,", "[0.25, [0, 1.2, 0]], [0.2,"),
         "clips.Jump.curves[0].keys[2]: keys must be in ascending time"},
        {"unknown property", replaced(good, R"("property": "scale")", R"("property": "colour")"),
         "clips.Crouch.curves[0].property"},
        {"transition that never waits", replaced(good, R"("exitTime": 1.0})", R"("to": "Idle"})"),
         "transitions[1]: a transition needs conditions or an exit time"},
        {"event out of range", replaced(good, R"("normalizedTime": 1.0)", R"("normalizedTime": 2)"),
         "clips.Crouch.events[0].normalizedTime"},
        {"unknown key", replaced(good, R"("defaultState")", R"("defaultStat")"), "root.defaultStat: unknown key"},
    };
}

TEST(AnimatorController, AMalformedControllerFailsLoadingNamingItsFileAndKey) {
    for (const BadController& c : badControllers()) {
        SCOPED_TRACE(c.name);
        engine_test::TempAssets assets;
        // The template is written either way, so with no controller file its reference leads
        // nowhere.
        if (!c.json.empty()) assets.write("animations/Rider.json", c.json);
        assets.write("templates/Rider.json", engine_test::riderTemplate());
        engine::World world(assets.config());
        world.types().add<engine_test::EventProbe>();
        try {
            world.validateAssets();
            ADD_FAILURE() << "loading should have failed";
        } catch (const engine::AssetError& e) {
            const std::string message = e.what();
            // The three searches follow the way down to the fault: the template, its controller
            // field with the file that names, then the place inside that file.
            EXPECT_NE(message.find("templates/Rider.json"), std::string::npos) << message;
            EXPECT_NE(message.find("controller: animations/Rider.json: "), std::string::npos) << message;
            EXPECT_NE(message.find(c.key), std::string::npos) << message;
        }
    }
}

TEST(AnimatorController, OneControllerIsReadOnceAndSharedByEveryCopy) {
    engine_test::RiderRig rig;
    rig.world->validateAssets();
    engine::Object* second = rig.world->instantiate({"Rider"});
    ASSERT_NE(second, nullptr);
    // Only the second copy is triggered. If the parameters were shared, the rig's own animator
    // would leave Idle as well.
    second->getComponent<engine::Animator>()->setTrigger("jump0");
    rig.run(2);
    EXPECT_EQ(second->getComponent<engine::Animator>()->currentStateName(), "Jump");
    EXPECT_EQ(rig.animator->currentStateName(), "Idle") << "parameters belong to each animator";
}

}  // namespace
