// Both consent dialogs as the launch shows them, on every screen shape (see the screens' layout
// test): buttons and text inside the safe area, button text inside its button, buttons a thumb apart.
#include "game/screens/layout_check.h"
#include "launch_fixture.h"

namespace launch_test {
namespace {

class ConsentDialogLayout : public LaunchTest, public ::testing::WithParamInterface<ConsentZone> {};

TEST_P(ConsentDialogLayout, FitsEveryShape) {
    start();
    consent->setDialogDue(ConsentDialogDue::yes);
    consent->setZone(GetParam());
    stepSeconds(0.5f);
    ASSERT_TRUE(shown(GetParam() == ConsentZone::GDPR ? gdpr() : ccpa()));
    screens_test::checkEveryShape(
        world, [this] { step(); }, "Main Camera");
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ConsentDialogLayout, ::testing::Values(ConsentZone::GDPR, ConsentZone::CCPA));

}  // namespace
}  // namespace launch_test
