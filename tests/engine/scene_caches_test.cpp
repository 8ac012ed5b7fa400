// What the world keeps between questions (world transforms, active flags, the behaviours of each
// type, the behaviours each frame visits, objects by name) always answers as a fresh walk would.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <random>

#include <glm/gtc/matrix_transform.hpp>

#include "support/engine_world.h"

using testing_support::EngineWorld;
using testing_support::journal;
using testing_support::Recorder;

namespace {

// The world transform worked out from the local values up the parents, as without any cache.
glm::mat4 walkedLocalToWorld(const engine::Object& o) {
    // Scale is applied first, then rotation, then translation. The bit-for-bit test compares with
    // this result, and float products depend on their grouping, so each local matrix is completed
    // before the parent's is multiplied in from the left.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), o.localPosition()) * glm::mat4_cast(o.localRotation()) *
                            glm::scale(glm::mat4(1.0f), o.localScale());
    return o.parent() ? walkedLocalToWorld(*o.parent()) * local : local;
}

// An object is active only if its own flag and that of each ancestor are on.
bool walkedActive(const engine::Object& o) {
    return o.activeSelf() && (!o.parent() || walkedActive(*o.parent()));
}

struct Chain {
    engine::Object* root;
    engine::Object* middle;
    engine::Object* leaf;
    engine::Object* other;  // a second root to move things under
};

struct Change {
    const char* what;
    std::function<void(Chain&)> apply;
};

// Each entry is applied to a newly built chain, so none sees the effects of another.
const Change kChanges[] = {
    {"the root moves",
     [](Chain& c) {
         c.root->setPosition({3, 0, -2});
     }},
    {"the middle turns",
     [](Chain& c) {
         c.middle->setLocalEulerAngles({0, 90, 0});
     }},
    {"the root grows",
     [](Chain& c) {
         c.root->setLocalScale({2, 2, 2});
     }},
    {"the leaf moves in world space",
     [](Chain& c) {
         // A world position has to be turned into a local one through the parents' transforms, so
         // this change reads the caches as well as making them stale.
         c.leaf->setPosition({1, 1, 1});
     }},
    {"the middle changes parent, keeping its world place", [](Chain& c) { c.middle->setParent(c.other); }},
    {"the middle changes parent, keeping its local place", [](Chain& c) { c.middle->setParent(c.other, false); }},
    {"the middle becomes a root", [](Chain& c) { c.middle->setParent(nullptr); }},
    {"the root is switched off", [](Chain& c) { c.root->setActive(false); }},
    {"the middle is switched off, then the root",
     [](Chain& c) {
         // The leaf is already inactive through the middle when the root goes off, so the second
         // change must not flip its flag again.
         c.middle->setActive(false);
         c.root->setActive(false);
     }},
    {"the middle goes under a switched-off root",
     [](Chain& c) {
         c.other->setActive(false);
         c.middle->setParent(c.other);
     }},
    {"a switched-off middle comes back",
     [](Chain& c) {
         c.middle->setActive(false);
         // Reads the leaf between the two flips, so that the second one meets a state that has
         // been asked about since the first.
         c.leaf->position();
         c.middle->setActive(true);
     }},
};

// Switches other behaviours on or off from inside the update pass. Components made before it have
// had their turn by then, and those made after it have not, which is the difference the last two
// tests look at.
class Toggler final : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Toggler)
public:
    static void reflect(engine::TypeBuilder&) {}
    engine::Behaviour* wake = nullptr;
    engine::Behaviour* silence = nullptr;

protected:
    void onUpdate() override {
        journal().push_back("toggler:update");
        // Repeated in each update while the pointer is set, so a test must clear or change it to
        // stop the effect.
        if (wake) wake->setEnabled(true);
        if (silence) silence->setEnabled(false);
    }
};

}  // namespace

TEST(SceneCaches, WorldTransformsAndActiveFlagsFollowEveryChangeAbove) {
    for (const Change& change : kChanges) {
        EngineWorld w;
        Chain c{w->createObject("Root"), nullptr, nullptr, w->createObject("Other")};
        c.middle = w->createObject("Middle", c.root);
        c.leaf = w->createObject("Leaf", c.middle);
        c.root->setPosition({1, 2, 3});
        c.middle->setLocalPosition({0, 1, 5});
        c.middle->setLocalEulerAngles({0, 30, 10});
        c.leaf->setLocalPosition({2, 0, 0});
        c.other->setPosition({-4, 0, 7});
        c.other->setLocalEulerAngles({0, -45, 0});
        // Read everything first, so that the change has cached values to make stale.
        for (engine::Object* o : {c.root, c.middle, c.leaf, c.other}) (void)o->localToWorld();
        change.apply(c);
        for (engine::Object* o : {c.root, c.middle, c.leaf, c.other}) {
            const glm::mat4 walked = walkedLocalToWorld(*o);
            for (int col = 0; col < 4; ++col)
                for (int row = 0; row < 4; ++row)
                    EXPECT_FLOAT_EQ(o->localToWorld()[col][row], walked[col][row]) << change.what << ": " << o->name();
            // position() is asked separately because it need not come from the matrix; it is held
            // against the translation column with a small absolute tolerance.
            EXPECT_LT(glm::distance(o->position(), engine::Vec3(walked[3])), 1e-5f) << change.what << ": " << o->name();
            EXPECT_EQ(o->activeInHierarchy(), walkedActive(*o)) << change.what << ": " << o->name();
        }
    }
}

// The state hash reads world positions bit for bit: the cache must give exactly what the full matrix
// products give, signs of zero included, on turns with exact zeros in them (the common case) and
// on mirrored and negative values.
TEST(SceneCaches, WorldTransformsAreBitForBitTheFullMatrixProducts) {
    // The standard fixes the output of mt19937 for a seed, so a failure comes back on each run.
    // Its distributions are not fixed that way, so pick() works on the raw numbers.
    std::mt19937 bits(20240611u);
    const auto pick = [&](std::initializer_list<float> specials, float range) {
        const std::uint32_t n = bits();
        // One draw decides both things: a third of them give a special value, chosen by n / 3.
        // With three specials, n = 9 gives 3 % 3 = 0, the first.
        if (n % 3 == 0) return *(specials.begin() + (n / 3) % specials.size());
        // The rest fall on a grid of 20001 steps from -range to range: n = 20000 with a range of
        // 50 gives 50, and n = 10000 gives exactly 0.
        return (static_cast<float>(n % 20001u) - 10000.0f) / 10000.0f * range;
    };
    // Compared as integers because == calls -0 and 0 equal.
    const auto bitsOf = [](const engine::Vec3& v) {
        return std::array<std::uint32_t, 3>{std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
                                            std::bit_cast<std::uint32_t>(v.z)};
    };
    for (int round = 0; round < 200; ++round) {
        EngineWorld w;
        std::vector<engine::Object*> made;
        for (int i = 0; i < 6; ++i) {
            // About a quarter are roots, and the others hang under an object made earlier, so
            // chains can grow six deep and never close into a loop.
            engine::Object* parent = made.empty() || bits() % 4 == 0 ? nullptr : made[bits() % made.size()];
            engine::Object* o = w->createObject("O" + std::to_string(i), parent);
            // Braced lists are evaluated from left to right, so the draws land on the same
            // components with each compiler.
            o->setLocalPosition({pick({0.0f, -0.0f, 1.0f}, 50.0f), pick({0.0f, -0.0f, 2.0f}, 50.0f),
                                 pick({0.0f, -0.0f, -3.0f}, 50.0f)});
            o->setLocalEulerAngles({pick({0.0f, 90.0f, 180.0f, -90.0f}, 360.0f),
                                    pick({0.0f, 90.0f, 180.0f, 270.0f}, 360.0f), pick({0.0f, 180.0f}, 360.0f)});
            o->setLocalScale({pick({1.0f, -1.0f, 2.0f}, 3.0f), pick({1.0f, 0.5f}, 3.0f), pick({1.0f, -2.0f}, 3.0f)});
            made.push_back(o);
        }
        for (const engine::Object* o : made) {
            const glm::mat4 walked = walkedLocalToWorld(*o);
            const glm::mat4& cached = o->localToWorld();
            for (int col = 0; col < 3; ++col)
                for (int row = 0; row < 4; ++row) ASSERT_EQ(cached[col][row], walked[col][row]) << o->name();
            ASSERT_EQ(bitsOf(engine::Vec3(cached[3])), bitsOf(engine::Vec3(walked[3]))) << o->name();
            ASSERT_EQ(cached[3][3], 1.0f);
            // A root's position is its local one untouched, so a -0 stays -0, while the matrix
            // adds +0 to it and ends with +0. That is why the expected value is worked out apart
            // from the translation column.
            const engine::Vec3 position =
                o->parent() ? engine::Vec3(walkedLocalToWorld(*o->parent()) * engine::Vec4(o->localPosition(), 1.0f))
                            : o->localPosition();
            ASSERT_EQ(bitsOf(o->position()), bitsOf(position)) << o->name();
        }
    }
}

TEST(SceneCaches, TypeQueriesSeeBehavioursMadeAfterTheFirstQuestionAndDropDestroyedOnes) {
    EngineWorld w;
    engine::Object* a = w->createObject("A");
    a->addComponent<Recorder>();
    EXPECT_EQ(w->findObjectsOfType<Recorder>().size(), 1u);  // the list is made here
    engine::Object* b = w->createObject("B");
    auto* second = b->addComponent<Recorder>();
    engine::Object* hidden = w->createObject("Hidden");
    hidden->addComponent<Recorder>();
    hidden->setActive(false);
    // The hidden one is left out unless the caller passes true, which asks for inactive objects
    // too.
    EXPECT_EQ(w->findObjectsOfType<Recorder>().size(), 2u);
    EXPECT_EQ(w->findObjectsOfType<Recorder>(true).size(), 3u);
    EXPECT_EQ(w->findObjectsOfType<engine::Behaviour>(true).size(), 3u);  // a base type has its own list
    w->destroy(a);
    // The step lets the destruction finish, so that a's behaviour is gone even from the query that
    // includes inactive ones.
    w.step();
    EXPECT_EQ(w->findObjectOfType<Recorder>(), second);
    EXPECT_EQ(w->findObjectsOfType<Recorder>(true).size(), 2u);
}

TEST(SceneCaches, FindByNameGivesTheOldestActiveObjectAndFollowsRenames) {
    EngineWorld w;
    engine::Object* first = w->createObject("Twin");
    engine::Object* second = w->createObject("Twin");
    EXPECT_EQ(w->find("Twin"), first);
    first->setActive(false);
    EXPECT_EQ(w->find("Twin"), second);
    first->setActive(true);
    second->setName("Solo");
    engine::Object* renamed = w->createObject("Other");
    // By the next search the first two objects have given the name up, so only this one, which
    // took it by renaming, can answer to "Twin".
    renamed->setName("Twin");
    first->setName("Gone");
    EXPECT_EQ(w->find("Twin"), renamed);
    EXPECT_EQ(w->find("Solo"), second);
    w->destroy(second);
    EXPECT_EQ(w->find("Solo"), nullptr);  // destroying already hides it
    w.step();
    engine::Object* again = w->createObject("Solo");
    EXPECT_EQ(w->find("Solo"), again) << "a name outlives its last object";
}

TEST(SceneCaches, ABehaviourSwitchedOnDuringTheUpdatePassRunsInItOnlyWhenItComesLater) {
    EngineWorld w;
    w->types().add<Toggler>();
    // Creation order: early, toggler, late. The toggler wakes both and silences nothing.
    engine::Object* o = w->createObject("O");
    auto* early = o->addComponent<Recorder>();
    early->label = "early";
    auto* toggler = o->addComponent<Toggler>();
    auto* late = o->addComponent<Recorder>();
    late->label = "late";
    // Starting happens in this frame, which keeps its journal entries out of the comparison below.
    w.step();  // every one has started
    early->setEnabled(false);
    late->setEnabled(false);
    toggler->wake = early;
    journal().clear();
    w.step();
    // early stays enabled from the frame before, so it updates ahead of the toggler this time.
    toggler->wake = late;
    w.step();
    const std::vector<std::string> expected = {
        // Frame 1: early wakes after its turn: no update, but its late update comes.
        "toggler:update", "early:enable", "early:late",
        // Frame 2: late wakes before its turn and runs in this very pass.
        "early:update", "toggler:update", "late:enable", "late:update", "early:late", "late:late"};
    EXPECT_EQ(journal(), expected);
}

TEST(SceneCaches, ABehaviourSwitchedOffDuringTheUpdatePassMissesItsTurn) {
    EngineWorld w;
    w->types().add<Toggler>();
    engine::Object* o = w->createObject("O");
    auto* toggler = o->addComponent<Toggler>();
    auto* victim = o->addComponent<Recorder>();
    victim->label = "victim";
    w.step();
    // The toggler was added first, so it switches the victim off before the victim's turn: neither
    // its update nor its late update comes in that frame.
    toggler->silence = victim;
    journal().clear();
    w.step();
    // Cleared before the victim is enabled again, or the toggler would switch it off in the next
    // update.
    toggler->silence = nullptr;
    // Called between frames, so its enable entry stands ahead of the toggler's second update.
    victim->setEnabled(true);
    w.step();
    const std::vector<std::string> expected = {"toggler:update", "victim:disable", "victim:enable",
                                               "toggler:update", "victim:update",  "victim:late"};
    EXPECT_EQ(journal(), expected);
}
