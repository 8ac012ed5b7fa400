#pragma once
// The options screen's confirmation before the privacy consent is revoked: accept revokes it (and
// the app closes), decline hides the pop-up. Buttons are found by their object names.
#include "engine/behaviour.h"
#include "engine/math.h"

class RevokePopUp : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RevokePopUp)
public:
    static void reflect(engine::TypeBuilder&) {}

    void ReadTouchscreen();
    void OnPointerDown(const engine::Vec3& position);

protected:
    void onUpdate() override { ReadTouchscreen(); }
};
