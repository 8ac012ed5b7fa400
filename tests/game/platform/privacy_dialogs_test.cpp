// The consent dialogs' buttons and the back key, the stored and flushed answers, the privacy pages, the
// manager without its dialogs or its consent layer, and the revocation.
#include "launch_fixture.h"
#include "platform/GuiCCPA.h"
#include "platform/GuiGDPR.h"
#include "platform/PrivacyPage.h"
#include "support/logger_world.h"

namespace launch_test {
namespace {

class DialogTest : public LaunchTest {
protected:
    // The due flag and the zone must be set before the half second passes, because the manager
    // chooses its dialog from them during those frames. When this returns, the dialog is open and
    // unanswered.
    void ask(ConsentZone zone) {
        start();
        consent->setDialogDue(ConsentDialogDue::yes);
        consent->setZone(zone);
        stepSeconds(0.5f);
    }
};

// Neither the privacy link nor the back key counts as an answer: the dialog stays up, is not
// realized and reports no outcome. The continue button alone settles it here.
TEST_F(DialogTest, GdprPrivacyLinkAndBackKeyLeaveItOpenContinueAcceptsAndSaves) {
    ask(ConsentZone::GDPR);
    ASSERT_TRUE(shown(gdpr()));
    // Emptied so that the "1" looked for below can only come from the taps that follow.
    log.clear();

    tap(gdpr()->findChild("btn_privacy"));
    EXPECT_EQ(world.platform().openedUrls(), (std::vector<std::string>{privacy->getPrivacyURL()}));
    EXPECT_TRUE(log.containsExactly(engine::LogLevel::Info, "1"));  // every hit is noted
    pressBack();
    EXPECT_TRUE(shown(gdpr()));
    EXPECT_FALSE(gdpr()->getComponent<GuiGDPR>()->isRealized());
    EXPECT_EQ(outcome(), "");

    tap(gdpr()->findChild("btn_continue"));
    EXPECT_FALSE(shown(gdpr()));
    EXPECT_EQ(outcome(), "True");
    // The answer has reached the disk as the number 1, not merely the preferences in memory.
    EXPECT_EQ(flushed(), 1);
    EXPECT_TRUE(privacy->IsGDPRAccepted());
}

// Accepting here stores the same 1 as the GDPR dialog. That is why IsGDPRAccepted turns true after
// a CCPA dialog while IsCCPAAccepted stays false; code that asks about the latter does not see
// this acceptance.
TEST_F(DialogTest, CcpaAcceptIsStoredAsTheGeneralAcceptanceAndTheDialogGoes) {
    ask(ConsentZone::CCPA);
    ASSERT_TRUE(shown(ccpa()));
    pressBack();
    EXPECT_TRUE(shown(ccpa()));

    tap(ccpa()->findChild("btn_continue"));
    EXPECT_EQ(ccpa(), nullptr);  // destroyed with the frame
    EXPECT_EQ(outcome(), "True");
    EXPECT_EQ(flushed(), 1);
    EXPECT_TRUE(privacy->IsConsentAccepted());
    EXPECT_TRUE(privacy->IsGDPRAccepted());
    EXPECT_FALSE(privacy->IsCCPAAccepted());
}

TEST_F(DialogTest, CcpaDeclineStoresTheRefusalAndPrivacyOpensItsOwnPage) {
    // A due dialog without a named zone still appears, and it is the CCPA one. The zone therefore
    // does not decide whether to ask, only which dialog does the asking.
    ask(ConsentZone::none);
    tap(ccpa()->findChild("btn_privacy"));
    ASSERT_EQ(world.platform().openedUrls().size(), 1u);
    // Both dialogs have a privacy button, but this one must lead to an address other than the one
    // getPrivacyURL returns.
    EXPECT_NE(world.platform().openedUrls()[0], privacy->getPrivacyURL());
    EXPECT_FALSE(ccpa()->getComponent<GuiCCPA>()->isRealized());

    tap(ccpa()->findChild("btn_decline"));
    EXPECT_EQ(ccpa(), nullptr);
    EXPECT_EQ(outcome(), "False");
    // A refusal is a stored answer of its own, 3, distinct from the 0 left by a revocation.
    EXPECT_EQ(flushed(), 3);
    EXPECT_TRUE(privacy->IsConsentCanceled());
}

// Both buttons are hit within one frame, before the dialog can be destroyed at its end, so the
// dialog itself has to ignore the second answer. Decline comes first in the list and therefore
// wins.
TEST_F(DialogTest, OnlyTheFirstAnswerCountsWhenTwoFingersLiftTogether) {
    ask(ConsentZone::CCPA);
    const engine::Camera* camera = engine::Camera::find(world, "Main Camera");
    engine::FrameInput input;
    for (const char* name : {"btn_decline", "btn_continue"}) {
        // Buttons live in world units and touches in screen pixels, so the position is converted
        // through the main camera to land on the button.
        const engine::Vec3 p = camera->worldToScreenPoint(ccpa()->findChild(name)->position());
        engine::Touch t;
        // The size before the push serves as the id, which gives the fingers 0 and 1.
        t.fingerId = static_cast<int>(input.touches.size());
        t.phase = engine::TouchPhase::Ended;
        t.position = {p.x, p.y};
        input.touches.push_back(t);
    }
    step(std::move(input));
    EXPECT_EQ(outcome(), "False");
    EXPECT_EQ(stored(), 3);
    // The stored value alone would not reveal a second completion that repeated the same result;
    // the count of log lines does.
    EXPECT_EQ(count(tmro("GameLauncher", "Privacy Request completed with result: False")), 1);
}

// After a revocation the disk holds 0, the acceptance is gone from memory as well, and the binding
// has received a single request, CloseApp.
TEST_F(LaunchTest, RevokingForgetsTheAnswerOnDiskAndClosesTheApp) {
    start(PrivacyConsentStatus::GDPR_accepted);
    privacy->RevokeConsent();
    EXPECT_EQ(flushed(), 0);
    EXPECT_FALSE(privacy->IsConsentAccepted());
    EXPECT_EQ(platformCalls, (std::vector<std::string>{"CloseApp"}));
}

TEST_F(LaunchTest, AStoredValueThatIsNoAnswerIsReadAsUnknownAndAskedAgain) {
    // The cast plants a number that stands for no answer, as a damaged or foreign preference
    // might. It must be read as Unknown rather than carried along as a status.
    start(static_cast<PrivacyConsentStatus>(9));
    EXPECT_EQ(privacy->GetPrivacyConsentStatus(), PrivacyConsentStatus::Unknown);
    EXPECT_TRUE(log.contains("not an answer"));
    world.platform().setNetworkReachable(false);
    stepSeconds(0.5f);
    EXPECT_TRUE(shown(gdpr()));  // offline, only an unanswered question shows the dialog
}

// A manager on a bare object: no dialogs authored, the consent layer not yet obtained.
class BareManagerTest : public ::testing::Test {
protected:
    // The Logger object is created first, so it is already in the world when the manager is added.
    // No frame is stepped here, which leaves the consent layer unobtained for the first test.
    BareManagerTest() {
        world.instantiate(engine::TemplateRef{"Logger"});
        manager = world.createObject("Privacy")->addComponent<PrivacyManager>();
    }

    // Declared before the scene, so it is capturing while the scene is built and is destroyed
    // after it.
    engine::LogCapture log;
    testing_support::SceneFixture scene;
    engine::World& world = scene.world;
    PrivacyManager* manager = nullptr;
    std::vector<bool> heard;
};

// The callback runs inside RequestBegin: no frame is stepped before the result is checked. The
// preference key must stay absent, since a stored refusal would pass for the player's own answer
// at the next start.
TEST_F(BareManagerTest, ARequestBeforeTheConsentLayerIsObtainedIsRefusedAtOnceAndStoresNothing) {
    manager->RequestBegin([this](bool result) { heard.push_back(result); });
    EXPECT_EQ(heard, (std::vector<bool>{false}));
    EXPECT_FALSE(world.preferences().hasKey("Consent_value"));
}

TEST_F(BareManagerTest, ADialogThatDoesNotExistEndsTheQuestionWithoutConsent) {
    // One frame lets the manager obtain its consent layer; localConsent() is used right after it.
    world.step(1.0f / 60);
    manager->localConsent()->setDialogDue(ConsentDialogDue::yes);
    manager->localConsent()->setZone(ConsentZone::GDPR);
    manager->RequestBegin([this](bool result) { heard.push_back(result); });
    // Twenty frames are a third of a second, enough for the manager to look for the dialog and
    // give up. The list then holds exactly one false, so the caller is neither left waiting nor
    // told twice.
    for (int i = 0; i < 20; ++i) world.step(1.0f / 60);
    EXPECT_EQ(heard, (std::vector<bool>{false}));
    EXPECT_TRUE(log.contains("does not exist"));
}

TEST(PrivacyPage, OnlyWebAddressesAreOpened) {
    struct Address {
        const char* url;
        bool opened;
    };
    // Both http and https pass. A bare scheme with nothing after it, other schemes, an empty text,
    // and an address with a space or a line break in it are refused.
    for (const Address& a :
         {Address{"https://tarmiro.example.com/privacy", true}, Address{"http://a.example/p", true},
          Address{"https://", false}, Address{"file:///etc/passwd", false}, Address{"javascript:alert(1)", false},
          Address{"https://a.example/ p", false}, Address{"https://a.example/\np", false}, Address{"", false}}) {
        // Fresh objects for each address keep the count of opened pages and the log from carrying
        // over. The capture starts after the logger's world is made, so it holds only what opening
        // the page writes.
        testing_support::LoggerWorld logger;
        engine::Platform platform;
        engine::LogCapture log;
        EXPECT_EQ(openPrivacyPage(platform, a.url), a.opened) << a.url;
        EXPECT_EQ(platform.openedUrls().size(), a.opened ? 1u : 0u) << a.url;
        EXPECT_EQ(log.contains("refused"), !a.opened) << a.url;
    }
}

TEST(LocalConsentWords, UnknownWordsFallBackToNoDialog) {
    testing_support::LoggerWorld logger;
    engine::LogCapture log;
    // Words are matched with their exact letter case: "CCPA" names a zone, while "gdpr" does not
    // and becomes none.
    EXPECT_EQ(consentDialogDueFrom("yes"), ConsentDialogDue::yes);
    EXPECT_EQ(consentZoneFrom("CCPA"), ConsentZone::CCPA);
    EXPECT_EQ(consentDialogDueFrom("maybe"), ConsentDialogDue::no);
    EXPECT_EQ(consentZoneFrom("gdpr"), ConsentZone::none);
    EXPECT_TRUE(log.containsExactly(engine::LogLevel::Warning,
                                    "TMRO: PrivacyManager - unknown consent dialog answer 'maybe'; no dialog is due"));
}

}  // namespace
}  // namespace launch_test
