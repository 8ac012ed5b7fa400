#pragma once
// The options screen, also the pause menu: control scheme, sound, the privacy-policy page and the
// revocation of consent. Reached from the main menu, the game-over screen and the paused run, it
// returns to whichever of these the current-screen value names; from the run it also offers to
// leave for the main menu, after the Lose advertisement moment.
#include "engine/behaviour.h"
#include "market/Configuration.h"
#include "platform/IQBListener.h"
#include "screens/GuiScreen.h"

class GuiOptions : public GuiScreen, public IQBListener {
    ENGINE_BEHAVIOUR(GuiOptions)
public:
    static void reflect(engine::TypeBuilder& t);

    void back() override;
    void goMenu();
    void changeInput(eInputMode pMode);
    void showInput();
    void showSound();
    void changeSound();
    void showHaptics();
    void changeHaptics();
    void ShowPrivacy();
    void ShowRevokePopup();
    void showGuiMainMenu();
    void showGameOver();
    void setIngame();
    void OnAdClose(Placements placement, bool result) override;

    // Where the privacy button sits beside the revoke button, and where it sits alone.
    static constexpr engine::Vec3 kPrivacyBesideRevoke{1.91f, -2.14f, 0.0f};
    static constexpr engine::Vec3 kPrivacyAlone{2.3f, -1.57f, 0.0f};

protected:
    void onStart() override;
    void onUpdate() override { leerTouch(); }
    void onDestroy() override;
    std::vector<Button> buttons() override;

private:
    engine::Handle<engine::Object> btn_privacy;
    engine::Handle<engine::Object> btn_revoke;
    engine::Handle<engine::Object> revokePopUp;
    engine::Handle<engine::Object> btn_back;
    engine::Handle<engine::Object> btn_menu;
    engine::Handle<engine::Object> btn_sound;
    engine::Handle<engine::Object> btn_haptics;
    engine::Handle<engine::Object> btn_inputGestures;
    engine::Handle<engine::Object> btn_inputButtons;
    engine::Handle<engine::Object> ok_buttons;
    engine::Handle<engine::Object> ok_gestures;
    engine::Handle<engine::Object> noSound;
    engine::Handle<engine::Object> noHaptics;  // shown while vibration is off
};
