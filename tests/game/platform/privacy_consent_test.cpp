// The consent question at launch: which dialog the stored answer, the network and the consent layer's
// answers lead to, what is stored and what the launcher hears.
#include "launch_fixture.h"

namespace launch_test {
namespace {

enum class Dialog { none, gdpr, ccpa };
constexpr auto S0 = PrivacyConsentStatus::Unknown;
constexpr auto S1 = PrivacyConsentStatus::GDPR_accepted;
constexpr auto S2 = PrivacyConsentStatus::CCPA_accepted;
constexpr auto S3 = PrivacyConsentStatus::CCPA_not_accepted;
constexpr auto S4 = PrivacyConsentStatus::Unnecessary;
using Due = ConsentDialogDue;
using Zone = ConsentZone;

// In each row, stored to fails are what the test sets up, and dialog to asked are what it expects
// half a second later.
struct Case {
    const char* name;
    PrivacyConsentStatus stored;
    bool network;
    Due due;
    Zone zone;
    bool fails;
    Dialog dialog;
    const char* outcome;  // "" while a dialog waits for the player
    // Held as a plain number because stored() is compared with it directly. Rows that leave the
    // answer alone show the numbering: S0 is 0, S1 is 1, and so on up to S4, which is 4.
    std::int32_t storedAfter;
    bool asked;  // the consent layer was asked
};

// An outcome of "True" means that the launch goes on, not that the player agreed:
// DeclinedStaysDeclined keeps 3 and still ends in "True". A failed update outranks the zone, so
// FailedUpdateAsksGdpr shows the GDPR dialog although its zone is CCPA. Offline, due and zone play
// no part: S0 gets the GDPR dialog, S3 goes straight on, and neither row asks the consent layer.
const Case kCases[] = {
    {"FirstLaunchNoDialogDue", S0, true, Due::no, Zone::none, false, Dialog::none, "True", 4, true},
    {"FirstLaunchDueUnknown", S0, true, Due::unknown, Zone::GDPR, false, Dialog::none, "True", 4, true},
    {"UnnecessaryAsksAgain", S4, true, Due::no, Zone::none, false, Dialog::none, "True", 4, true},
    {"DeclinedStaysDeclined", S3, true, Due::no, Zone::none, false, Dialog::none, "True", 3, true},
    {"AcceptedIsNotAskedAgain", S1, true, Due::yes, Zone::GDPR, false, Dialog::none, "True", 1, false},
    {"GdprZoneAsks", S0, true, Due::yes, Zone::GDPR, false, Dialog::gdpr, "", 0, true},
    {"GdprZoneAsksAfterADecline", S3, true, Due::yes, Zone::GDPR, false, Dialog::gdpr, "", 3, true},
    {"CcpaAnswerStands", S3, true, Due::yes, Zone::CCPA, false, Dialog::none, "True", 3, true},
    {"CcpaAcceptanceStands", S2, true, Due::yes, Zone::none, false, Dialog::none, "True", 2, true},
    {"CcpaZoneAsks", S0, true, Due::yes, Zone::CCPA, false, Dialog::ccpa, "", 0, true},
    {"NoZoneAsksCcpa", S0, true, Due::yes, Zone::none, false, Dialog::ccpa, "", 0, true},
    {"UnknownZoneAfterUnnecessaryAsksCcpa", S4, true, Due::yes, Zone::unknown, false, Dialog::ccpa, "", 4, true},
    {"FailedUpdateAsksGdpr", S4, true, Due::no, Zone::CCPA, true, Dialog::gdpr, "", 4, true},
    {"OfflineFirstLaunchAsksGdpr", S0, false, Due::no, Zone::none, false, Dialog::gdpr, "", 0, false},
    {"OfflineLaterLaunchGoesOn", S3, false, Due::yes, Zone::CCPA, false, Dialog::none, "True", 3, false},
};

class ConsentOutcomeTest : public LaunchTest, public ::testing::WithParamInterface<Case> {};

// The network and the consent layer's answers are set after start() but before any frame is
// stepped, because the request is made in the frames that follow and must find them in place.
TEST_P(ConsentOutcomeTest, DialogOutcomeAndStoredAnswer) {
    const Case& c = GetParam();
    start(c.stored);
    world.platform().setNetworkReachable(c.network);
    consent->setDialogDue(c.due);
    consent->setZone(c.zone);
    if (c.fails) consent->setFailure("timeout");
    // Long enough for the request, its answer and the tenth of a second that a dialog waits before
    // it appears, so a missing dialog here is not just a late one.
    stepSeconds(0.5f);

    EXPECT_EQ(shown(gdpr()), c.dialog == Dialog::gdpr);
    EXPECT_EQ(shown(ccpa()), c.dialog == Dialog::ccpa);
    EXPECT_EQ(outcome(), c.outcome);
    EXPECT_EQ(stored(), c.storedAfter);
    // An exact count, so a row also fails if the layer is asked twice within the half second.
    EXPECT_EQ(consent->requests(), c.asked ? 1 : 0);
    // Limited to rows that go from 0 to 4, where a 4 on disk must have been written during this
    // launch. A row that starts with S4 holds 4 from the outset and would prove nothing.
    if (c.storedAfter == 4 && c.stored == S0) {
        EXPECT_EQ(flushed(), 4);
    }
}

// The row's name becomes part of the test's name, so it must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Launches, ConsentOutcomeTest, ::testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(LaunchTest, TheRequestLogsItsStepsAndAsksWithTheAppKeyInUse) {
    start();
    stepSeconds(0.2f);
    EXPECT_GE(indexOf(tmro("PrivacyManager", "Actual status is: Unknown")), 0);
    EXPECT_EQ(count(tmro("PrivacyManager", "ServiceRequest()")), 2);
    EXPECT_TRUE(log.containsExactly(engine::LogLevel::Info, "Consent dialog due: no"));
    EXPECT_TRUE(log.containsExactly(engine::LogLevel::Info, "Consent zone: none"));
    EXPECT_EQ(consent->lastAppKey(), "");  // no key off the phones
}

TEST_F(LaunchTest, OfflineTheWarningIsWrittenUnderTheGdprTag) {
    start();
    world.platform().setNetworkReachable(false);
    step();
    EXPECT_TRUE(log.containsExactly(engine::LogLevel::Warning, tmro("GDPRManager", "No Internet Connection!")));
}

// The time scale is zero throughout, so a delay counted in game time would never end and the last
// check would fail.
TEST_F(LaunchTest, ADialogAppearsATenthOfARealSecondAfterItIsAskedForEvenWhilePaused) {
    start();
    consent->setDialogDue(Due::yes);
    consent->setZone(Zone::GDPR);
    world.setTimeScale(0.0f);
    step();  // the request
    step();  // the answer: the dialog is asked for
    // An assertion, not an expectation: the timing below means nothing unless the dialog was asked
    // for in exactly this frame.
    ASSERT_EQ(count(tmro("PrivacyManager", "ShowConsentPopup()")), 1);
    // These frames together must stay below a tenth of a second. At sixty frames a second they
    // come to about 0.083 s, and the 0.05 s after them bring the wait to about 0.133 s, past the
    // limit.
    for (int i = 0; i < 5; ++i) step();
    EXPECT_FALSE(shown(gdpr()));
    stepSeconds(0.05f);
    EXPECT_TRUE(shown(gdpr()));
}

}  // namespace
}  // namespace launch_test

namespace launch_test {
namespace {

// --consent-zone: the local layer answers as for a player in that region, whatever it has authored.
struct RegionCase {
    const char* region;
    Dialog dialog;
};

class ConsentRegionTest : public LaunchTest, public ::testing::WithParamInterface<RegionCase> {
protected:
    // The region is set through a static call and so outlives the test's own manager. Resetting it
    // in the destructor keeps it from leaking into later tests, even when an assertion ends the
    // body early.
    ~ConsentRegionTest() override { PrivacyManager::setLocalRegion({}); }
};

TEST_P(ConsentRegionTest, TheRegionChoosesTheDialog) {
    // Set before start(). The test sets neither a due answer nor a zone, so the expected dialog
    // can come only from the region.
    PrivacyManager::setLocalRegion(GetParam().region);
    start();
    stepSeconds(0.5f);
    EXPECT_EQ(shown(gdpr()), GetParam().dialog == Dialog::gdpr);
    EXPECT_EQ(shown(ccpa()), GetParam().dialog == Dialog::ccpa);
}

INSTANTIATE_TEST_SUITE_P(Regions, ConsentRegionTest,
                         ::testing::Values(RegionCase{"gdpr", Dialog::gdpr}, RegionCase{"ccpa", Dialog::ccpa},
                                           RegionCase{"none", Dialog::none}),
                         [](const auto& test) { return std::string(test.param.region); });

TEST(LocalConsentRegion, AnUnknownRegionChangesNothing) {
    // The callable drops whatever it is handed, so no posted work ever runs; this test needs only
    // the direct calls.
    LocalConsentSdk local([](std::function<void()>) {});
    // Starts from unknown because a rejected region that still wrote yes or no would then show up
    // in the check below.
    local.setDialogDue(ConsentDialogDue::unknown);
    EXPECT_FALSE(local.answerAsIn("mars"));
    EXPECT_EQ(local.ShouldShowDialog(), ConsentDialogDue::unknown);
    EXPECT_TRUE(local.answerAsIn("ccpa"));
    EXPECT_EQ(local.ShouldShowDialog(), ConsentDialogDue::yes);
    EXPECT_EQ(local.GetConsentZone(), ConsentZone::CCPA);
}

}  // namespace
}  // namespace launch_test
