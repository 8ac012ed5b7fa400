#include "core/GuiHud.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "core/CameraController.h"
#include "core/Common.h"
#include "core/CountDown.h"
#include "core/Game.h"
#include "core/Skater.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "screens/ScreenInput.h"

void GuiHud::reflect(engine::TypeBuilder& t) {
    t.field("btn_up", &GuiHud::btn_up);
    t.field("btn_down", &GuiHud::btn_down);
    t.field("btn_left", &GuiHud::btn_left);
    t.field("btn_right", &GuiHud::btn_right);
    t.field("btn_pause", &GuiHud::btn_pause);
    t.field("btn_camara", &GuiHud::btn_camara);
    t.field("_inputMode", &GuiHud::_inputMode);
    t.field("_directionButtons", &GuiHud::_directionButtons);
    t.field("_countdown", &GuiHud::_countdown);
    t.field("_firstY", &GuiHud::_firstY);
}

void GuiHud::onCreate() {
    Configuration::Instance().setInGame();
}

// The run controller makes the HUD before the skater, so the skater is taken once both exist.
void GuiHud::onStart() {
    if (Game* game = Game::Instance())
        if (engine::Object* skater = game->getSkater()) _skater = skater->getComponent<Skater>();
}

// Runs every time the HUD is shown, so a mode chosen in the options applies when play resumes.
void GuiHud::onEnable() {
    _fingersSeen = 0;
    ChangeInputMode();
}

void GuiHud::ChangeInputMode() {
    _inputMode = Configuration::Instance().getInputMode();
    // A damaged store can hold any number; without a known mode nothing would steer the skater.
    if (_inputMode != eInputMode::buttons && _inputMode != eInputMode::gestures) {
        engine::log::warning("GuiHud: the stored input mode " + std::to_string(static_cast<std::int32_t>(_inputMode)) +
                             " is unknown; steering by gestures");
        _inputMode = eInputMode::gestures;
    }
    if (engine::Object* group = _directionButtons.get()) group->setActive(_inputMode == eInputMode::buttons);
}

void GuiHud::setCountDown() {
    CountDown* countdown = _countdown.get();
    if (!countdown) return;
    countdown->object().setActive(true);
    countdown->reset();
}

void GuiHud::onUpdate() {
    _axis = {};
    leerTouch();
    leerAcelerometro();
    if (Skater* skater = _skater.get()) skater->setAxis(_axis);
}

void GuiHud::leerTouch() {
    // A gamepad's Start pauses as the pause button does.
    if (input().backPressed())
        back();
    else if (input().keyDown(engine::Key::Pause))
        setPause();
    for (const engine::Touch& touch : input().touches()) {
        const engine::Vec3 position(touch.position.x, touch.position.y, 0.0f);
        if (touch.phase == engine::TouchPhase::Began) seeFinger(touch.fingerId, true);
        if (touch.phase == engine::TouchPhase::Began && _inputMode == eInputMode::gestures) OnPointerBegan(position);
        if (touch.phase == engine::TouchPhase::Ended) OnPointerEnded(position);
        // A finger that went down while the HUD was hidden belongs to the screen that was shown: the
        // key that closed the pause menu drags one (see the engine's desktop controls), and it must
        // not become a swipe of the resumed run. A finger held on a direction button still steers.
        if (_inputMode != eInputMode::gestures || sawFingerBegin(touch.fingerId)) OnPointerDown(position);
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)
            seeFinger(touch.fingerId, false);
    }
}

void GuiHud::seeFinger(int fingerId, bool down) {
    if (fingerId < 0 || fingerId >= kTrackedFingers) return;
    const std::uint32_t bit = std::uint32_t{1} << fingerId;
    _fingersSeen = down ? (_fingersSeen | bit) : (_fingersSeen & ~bit);
}

// Fingers beyond the tracked ones are taken as seen: no phone reports that many at once.
bool GuiHud::sawFingerBegin(int fingerId) const {
    if (fingerId < 0 || fingerId >= kTrackedFingers) return true;
    return (_fingersSeen >> fingerId) & 1u;
}

void GuiHud::OnPointerBegan(const engine::Vec3& position) {
    _firstY = position.y;
}

// A tap acts when the finger lifts, on the button under the point where it lifted.
void GuiHud::OnPointerEnded(const engine::Vec3& position) {
    engine::Object* hit = buttonAt(position);
    if (!hit) return;
    if (hit == btn_pause.get()) setPause();
    if (hit == btn_camara.get())
        if (engine::Object* camera = world().find("Main Camera"))
            if (auto* controller = camera->getComponent<CameraController>()) controller->changeCamera();
}

void GuiHud::OnPointerDown(const engine::Vec3& position) {
    if (_inputMode == eInputMode::gestures) {
        // The reference moves after each recognised swipe: a long swipe triggers again every further
        // 50 pixels, and one touch never gives both directions in one frame.
        const float d = position.y - _firstY;
        if (d < -static_cast<float>(Common::cMinDesplazamiento)) {
            _axis.y = -1.0f;
            _firstY = position.y;
        } else if (d > static_cast<float>(Common::cMinDesplazamiento)) {
            _axis.y = 1.0f;
            _firstY = position.y;
        }
        return;
    }
    pressDirection(buttonAt(position), btn_left, btn_right, btn_up, btn_down, _axis);
}

void GuiHud::pressDirection(const engine::Object* hit, const engine::Handle<engine::Object>& left,
                            const engine::Handle<engine::Object>& right, const engine::Handle<engine::Object>& up,
                            const engine::Handle<engine::Object>& down, sAxis& axis) {
    if (!hit) return;
    if (hit == left.get()) axis.x = -1.0f;
    if (hit == right.get()) axis.x = 1.0f;
    if (hit == up.get()) axis.y = 1.0f;
    if (hit == down.get()) axis.y = -1.0f;
}

void GuiHud::leerAcelerometro() {
    if (_inputMode != eInputMode::gestures) return;
    const float x = input().acceleration().x;
    _axis.x = std::fabs(x) > cTiltDeadZone ? cTiltFactor * x : 0.0f;
}

engine::Object* GuiHud::buttonAt(const engine::Vec3& position) const {
    return ScreenInput::objectUnder(world(), position, ScreenInput::kGuiCamera, ScreenInput::kGuiRayLength);
}

// Pausing hides the HUD, and rays never meet hidden buttons: a second pause in the same frame (the
// back key with the pause button, two fingers lifted over it) finds nothing to press.
void GuiHud::setPause() {
    if (Game* game = Game::Instance()) game->setInPause();
}

void GuiHud::back() {
    setPause();
}
