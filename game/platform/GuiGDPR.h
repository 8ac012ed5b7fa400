#pragma once
// The GDPR consent dialog: accept only, plus a link to the privacy policy. Reads taps (through the
// camera named "Main Camera") until it has been answered; the back key is not read, so the question
// cannot be skipped.
#include "engine/behaviour.h"
#include "engine/math.h"

class GuiGDPR : public engine::Behaviour {
    ENGINE_BEHAVIOUR(GuiGDPR)
public:
    static void reflect(engine::TypeBuilder&) {}

    void ReadTouchscreen();
    void OnPointerDown(const engine::Vec3& position);
    bool isRealized() const { return realized; }

protected:
    void onUpdate() override;

private:
    bool realized = false;
};
