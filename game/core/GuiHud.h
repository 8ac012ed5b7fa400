#pragma once
// The run's screen layer: turns tilt, vertical swipes or the on-screen buttons into the skater's
// steering axis every frame, pauses on the back key and the pause button, and switches the camera
// view with the camera button. Buttons are objects with colliders seen by the "Gui Camera".
#include <cstdint>

#include "core/sAxis.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "market/Configuration.h"

class CountDown;
class Skater;

class GuiHud : public engine::Behaviour {
    ENGINE_BEHAVIOUR(GuiHud)
public:
    static constexpr float cTiltDeadZone = 0.1f;  // accelerometer x (in g) that steers nothing
    static constexpr float cTiltFactor = 2.0f;

    static void reflect(engine::TypeBuilder& t);

    // What a press on one of the four direction buttons adds to the axis; `hit` is the object under
    // the finger. The tutorial's HUD presses its buttons the same way.
    static void pressDirection(const engine::Object* hit, const engine::Handle<engine::Object>& left,
                               const engine::Handle<engine::Object>& right, const engine::Handle<engine::Object>& up,
                               const engine::Handle<engine::Object>& down, sAxis& axis);

    // Shows the countdown overlay and starts it from the beginning.
    void setCountDown();

    // The input gathered in the current frame (what the skater was handed).
    const sAxis& axis() const { return _axis; }
    eInputMode inputMode() const { return _inputMode; }

protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;

private:
    void leerTouch();
    void OnPointerBegan(const engine::Vec3& position);
    void OnPointerEnded(const engine::Vec3& position);
    void OnPointerDown(const engine::Vec3& position);
    void leerAcelerometro();
    void seeFinger(int fingerId, bool down);
    bool sawFingerBegin(int fingerId) const;
    void ChangeInputMode();
    void setPause();
    void back();
    // The object whose collider the "Gui Camera" ray through the point meets first, or nullptr.
    engine::Object* buttonAt(const engine::Vec3& position) const;

    engine::Handle<engine::Object> btn_up;
    engine::Handle<engine::Object> btn_down;
    engine::Handle<engine::Object> btn_left;
    engine::Handle<engine::Object> btn_right;
    engine::Handle<engine::Object> btn_pause;
    engine::Handle<engine::Object> btn_camara;
    eInputMode _inputMode = eInputMode::gestures;
    engine::Handle<engine::Object> _directionButtons;
    engine::Handle<CountDown> _countdown;
    engine::Handle<Skater> _skater;
    sAxis _axis;
    float _firstY = 0.0f;
    static constexpr int kTrackedFingers = 32;
    std::uint32_t _fingersSeen = 0;  // bit n: finger n went down while the HUD was shown
};
