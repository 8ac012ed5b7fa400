/*
 * Turns ended touches into a single consent answer: it finds the object under each touch, acts on
 * that object's name, passes the answer to the PrivacyManager and then destroys its own object.
 */
#include "platform/GuiCCPA.h"

#include "engine/object.h"
#include "engine/world.h"
#include "platform/ConsentDialogInput.h"
#include "platform/Logger.h"
#include "platform/PrivacyManager.h"
#include "platform/PrivacyPage.h"

void GuiCCPA::reflect(engine::TypeBuilder& t) {
    t.field("privacyURL", &GuiCCPA::privacyURL);
}

void GuiCCPA::onUpdate() {
    if (!realized) ReadTouchscreen();
}

void GuiCCPA::ReadTouchscreen() {
    for (const engine::Vec3& position : ScreenInput::endedTouches(input())) OnPointerDown(position);
}

void GuiCCPA::OnPointerDown(const engine::Vec3& position) {
    if (realized) return;  // a touch earlier in this frame answered
    engine::Object* hit = ConsentDialogInput::objectUnder(world(), position);
    if (!hit) return;
    // Opening the policy page is not an answer, so the dialog stays and goes on reading touches.
    if (hit->name() == "btn_privacy") {
        openPrivacyPage(world().platform(), privacyURL);
        return;
    }
    const bool accept = hit->name() == "btn_continue";
    if (!accept && hit->name() != "btn_decline") return;
    PrivacyManager* manager = PrivacyManager::Instance();
    // `realized` is still false here, so without a manager the dialog stays up and a later tap can
    // try again.
    if (!manager) {
        logMessage("GuiCCPA", "no PrivacyManager to take the answer", logType::warning);
        return;
    }
    realized = true;
    // Accepting here is recorded as the general acceptance, so that later launches do not ask again.
    if (accept)
        manager->OnAcceptGDPRButtonClick();
    else
        manager->OnCancelCCPAButtonClick();
    world().destroy(&object());
}
