#pragma once
// The CCPA consent dialog: accept or decline, plus a link to its own privacy-policy page (`privacyURL`).
// Reads taps (through the camera named "Main Camera") until it has been answered, then removes itself;
// the back key is not read.
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"

class GuiCCPA : public engine::Behaviour {
    ENGINE_BEHAVIOUR(GuiCCPA)
public:
    static void reflect(engine::TypeBuilder& t);

    void ReadTouchscreen();
    void OnPointerDown(const engine::Vec3& position);
    bool isRealized() const { return realized; }

protected:
    void onUpdate() override;

private:
    bool realized = false;
    std::string privacyURL;
};
