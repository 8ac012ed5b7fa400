/*
 * Until an answer is taken, each ended touch is turned into the object under it, and that object's
 * name decides between handing acceptance to PrivacyManager, which stores it, and opening the
 * policy page; taps elsewhere change nothing.
 */
#include "platform/GuiGDPR.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "platform/ConsentDialogInput.h"
#include "platform/Logger.h"
#include "platform/PrivacyManager.h"
#include "platform/PrivacyPage.h"

void GuiGDPR::onUpdate() {
    if (!realized) ReadTouchscreen();
}

void GuiGDPR::ReadTouchscreen() {
    for (const engine::Vec3& position : ScreenInput::endedTouches(input())) OnPointerDown(position);
}

void GuiGDPR::OnPointerDown(const engine::Vec3& position) {
    if (realized) return;  // a touch earlier in this frame answered
    engine::Object* hit = ConsentDialogInput::objectUnder(world(), position);
    if (!hit) return;
    engine::log::info("1");
    PrivacyManager* manager = PrivacyManager::Instance();
    // Returning before `realized` is set keeps the dialog listening, so a later tap can still be
    // taken once a manager exists.
    if (!manager) {
        logMessage("GuiGDPR", "no PrivacyManager to take the answer", logType::warning);
        return;
    }
    if (hit->name() == "btn_continue") {
        realized = true;
        manager->OnAcceptGDPRButtonClick();
    } else if (hit->name() == "btn_privacy") {
        openPrivacyPage(world().platform(), manager->getPrivacyURL());
    }
}
