/*
 * Ray-tests each touch that ended this frame under the GUI camera and acts on the name of the
 * object hit.
 */
#include "platform/RevokePopUp.h"

#include "engine/object.h"
#include "platform/PrivacyManager.h"
#include "screens/ScreenInput.h"

namespace {
constexpr float kRayLength = 50.0f;
}

void RevokePopUp::ReadTouchscreen() {
    for (const engine::Vec3& position : ScreenInput::endedTouches(input())) OnPointerDown(position);
}

void RevokePopUp::OnPointerDown(const engine::Vec3& position) {
    if (!object().activeInHierarchy()) return;  // a touch earlier in this frame closed the pop-up
    engine::Object* hit = ScreenInput::objectUnder(world(), position, ScreenInput::kGuiCamera, kRayLength);
    if (!hit) return;
    if (hit->name() == "btn_accept") {
        // Without a manager the tap still hides the pop-up, but no consent is revoked.
        if (PrivacyManager* manager = PrivacyManager::Instance()) manager->RevokeConsent();
        object().setActive(false);
    } else if (hit->name() == "btn_decline") {
        object().setActive(false);
    }
}
