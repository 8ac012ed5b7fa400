/*
 * Turns touches and tilt into the skater's axis while letting through only what the current lesson
 * allows. Each update clears the axis, reads touches, then tilt, refreshes the labels and hands
 * the axis to the skater last. The script raises a lesson flag; using that control sets
 * `_continue`, which stays set until the script clears it through setContinue. The other methods
 * are the script's means of showing texts, hints and counters, and several of them share one
 * background, one drag hint or one pointer, so the latest call decides what is seen.
 */
#include "tutorial/GuiHudTutorial.h"

#include <cmath>

#include "core/CameraController.h"
#include "core/Common.h"
#include "core/CountDownNumber.h"
#include "core/GuiHud.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "screens/ScreenInput.h"
#include "tutorial/SkaterTutorial.h"

namespace {
// An empty handle is passed over, so callers need not check whether the scene supplied the object.
void show(const engine::Handle<engine::Object>& o, bool visible) {
    if (engine::Object* p = o.get()) p->setActive(visible);
}
void write(const engine::Handle<engine::TextLabel>& label, std::string_view text) {
    if (auto* l = label.get()) l->setText(text);
}
}  // namespace

// Ties field names to members. `_skater` and `_axis` are left out: the first comes through
// setSkater, the second is rebuilt on each update.
void GuiHudTutorial::reflect(engine::TypeBuilder& t) {
    t.field("_text", &GuiHudTutorial::_text);
    t.field("_bg", &GuiHudTutorial::_bg);
    t.field("btn_up", &GuiHudTutorial::btn_up);
    t.field("btn_down", &GuiHudTutorial::btn_down);
    t.field("btn_left", &GuiHudTutorial::btn_left);
    t.field("btn_right", &GuiHudTutorial::btn_right);
    t.field("btn_pause", &GuiHudTutorial::btn_pause);
    t.field("btn_camara", &GuiHudTutorial::btn_camara);
    t.field("btn_skip", &GuiHudTutorial::btn_skip);
    t.field("_inputMode", &GuiHudTutorial::_inputMode);
    t.field("_directionButtons", &GuiHudTutorial::_directionButtons);
    t.field("_indicadorDrag", &GuiHudTutorial::_indicadorDrag);
    t.field("_indicadorIcons", &GuiHudTutorial::_indicadorIcons);
    t.field("_indicadorTilt", &GuiHudTutorial::_indicadorTilt);
    t.field("_iman", &GuiHudTutorial::_iman);
    t.field("_bgRespawn", &GuiHudTutorial::_bgRespawn);
    t.field("_icons", &GuiHudTutorial::_icons);
    t.field("_textMultiplicador", &GuiHudTutorial::_textMultiplicador);
    t.field("_textDistance", &GuiHudTutorial::_textDistance);
    t.field("_textCoins", &GuiHudTutorial::_textCoins);
    t.field("_textScore", &GuiHudTutorial::_textScore);
    t.field("_firstY", &GuiHudTutorial::_firstY);
    t.field("_continue", &GuiHudTutorial::_continue);
    t.field("_activeTilt", &GuiHudTutorial::_activeTilt);
    t.field("_activeDragUp", &GuiHudTutorial::_activeDragUp);
    t.field("_activeDragDown", &GuiHudTutorial::_activeDragDown);
    t.field("_activeCameraButton", &GuiHudTutorial::_activeCameraButton);
    t.field("_activePausa", &GuiHudTutorial::_activePausa);
    t.field("_coins", &GuiHudTutorial::_coins);
}

// The tutorial starts in gesture controls whatever the player chose; only the script changes that.
void GuiHudTutorial::onCreate() {
    _coins = 0;
    _continue = false;
    _activeTilt = false;
    _activeDragUp = false;
    _activeDragDown = false;
    _activeCameraButton = false;
    _activePausa = false;
    Configuration::Instance().setIntutorial();
    _inputMode = eInputMode::gestures;
    show(_directionButtons, false);
    write(_textScore, "0");
    write(_textDistance, "0 m");
    write(_textMultiplicador, "1");
    write(_textCoins, "0");
}

// Null, or an object without the component, clears the link; updates then hand the axis to nobody
// and the distance reads as 0.
void GuiHudTutorial::setSkater(engine::Object* pSkater) {
    _skater = pSkater ? pSkater->getComponent<SkaterTutorial>() : nullptr;
}

// The background follows the text, so an empty string hides both. showIcons switches the same
// background: showText("") after showIcons(true) leaves the icons up without it.
void GuiHudTutorial::showText(std::string_view pValue) {
    write(_text, pValue);
    show(_bg, !pValue.empty());
}

void GuiHudTutorial::showIcons(bool pValue) {
    show(_icons, pValue);
    show(_bg, pValue);
}

void GuiHudTutorial::showHint(engine::Object* hint, const char* state, bool restart) {
    if (!hint) return;
    hint->setActive(true);
    auto* animator = hint->getComponent<engine::Animator>();
    if (!animator) return;
    // Computed once, when the hint appears: at the tutorial's slow time (0.0001) that is 10000.
    const float scale = world().timeScale();
    // The inverse scale cancels the slowdown: at a time scale of 0.5 the clip runs at speed 2. A
    // stopped clock would divide by zero, so it gets speed 1.
    animator->setStateSpeed(state, scale > 0.0f ? 1.0f / scale : 1.0f);
    if (restart) animator->play(state);
}

void GuiHudTutorial::showIndicadorTilt(bool pValue) {
    if (!pValue) return show(_indicadorTilt, false);
    showHint(_indicadorTilt.get(), "IndicadorTilt", false);
}

// The up and down hints are two clips on one object. Hence the restart, which switches to the
// wanted clip, and hence hiding either hint hides the other too.
void GuiHudTutorial::showIndicadorDragUp(bool pValue) {
    if (!pValue) return show(_indicadorDrag, false);
    showHint(_indicadorDrag.get(), "IndicadorDragUp", true);
}

void GuiHudTutorial::showIndicadorDragDown(bool pValue) {
    if (!pValue) return show(_indicadorDrag, false);
    showHint(_indicadorDrag.get(), "IndicadorDragDown", true);
}

// One pointer serves four uses: hiding any of them hides it.
void GuiHudTutorial::showPointer(bool pValue, const engine::Vec3& localPosition, const engine::Vec3& rotation) {
    engine::Object* pointer = _indicadorIcons.get();
    if (!pointer) return;
    if (!pValue) return pointer->setActive(false);
    pointer->setLocalPosition(localPosition);
    pointer->setLocalEulerAngles(rotation);
    showHint(pointer, "Indicador", false);
}

// The four uses differ only in position and angle: this one is unrotated, while the three at x =
// -5 are turned 90 degrees about z. Only one can be shown at a time.
void GuiHudTutorial::showIndicadorMultiplicador(bool pValue) {
    showPointer(pValue, {0.0f, 1.5f, 0.0f}, {0, 0, 0});
}
void GuiHudTutorial::showIndicadorPause(bool pValue) {
    showPointer(pValue, {-5.0f, 2.2f, 0.0f}, {0, 0, 90});
}
void GuiHudTutorial::showIndicadorCamera(bool pValue) {
    showPointer(pValue, {-5.0f, 1.2f, 0.0f}, {0, 0, 90});
}
void GuiHudTutorial::showIndicadorIman(bool pValue) {
    showPointer(pValue, {-5.0f, 0.05f, 0.0f}, {0, 0, 90});
}

// The mode and the visible buttons change together. In button mode neither swipes nor tilt are
// read.
void GuiHudTutorial::setButtons(bool pValue) {
    _inputMode = pValue ? eInputMode::buttons : eInputMode::gestures;
    show(_directionButtons, pValue);
}

// Changes the label only; the score in writeLabels is not multiplied.
void GuiHudTutorial::setMultiplicador() {
    write(_textMultiplicador, "2");
}

// The coin label changes at once, while the score, which also counts coins, follows at the next
// writeLabels.
void GuiHudTutorial::addCoin() {
    _coins += 1;
    write(_textCoins, std::to_string(_coins));
}

void GuiHudTutorial::setIman(bool pValue) {
    show(_iman, pValue);
}

void GuiHudTutorial::showBgRespawn() {
    CountDownNumber* flash = _bgRespawn.get();
    if (!flash) return;
    flash->object().setActive(true);
    flash->setActive();
}

void GuiHudTutorial::onUpdate() {
    // Cleared once per frame, not per touch, so several touches in one frame add to the same axis.
    _axis = {};
    leerTouch();
    leerAcelerometro();
    writeLabels();
    if (SkaterTutorial* skater = _skater.get()) skater->setAxis(_axis);
}

// The back key is read and ignored: only the skip button leaves the tutorial.
void GuiHudTutorial::leerTouch() {
    for (const engine::Touch& touch : input().touches()) {
        const engine::Vec3 position(touch.position.x, touch.position.y, 0.0f);
        // Must come before OnPointerDown, which measures from the height stored here; a new touch
        // thus starts with a distance of 0.
        if (touch.phase == engine::TouchPhase::Began && _inputMode == eInputMode::gestures) OnPointerBegan(position);
        if (touch.phase == engine::TouchPhase::Ended) OnPointerEnded(position);
        // Called in every phase, the last included, so a swipe that crosses the threshold on the
        // frame the finger lifts still counts.
        OnPointerDown(position);
    }
}

void GuiHudTutorial::OnPointerBegan(const engine::Vec3& position) {
    _firstY = position.y;
}

// The pause button does nothing here: the pause lesson is passed by any touch (OnPointerDown).
void GuiHudTutorial::OnPointerEnded(const engine::Vec3& position) {
    engine::Object* hit = buttonAt(position);
    // Also keeps a miss from matching a button whose handle is empty, since both would compare as
    // null.
    if (!hit) return;
    if (hit == btn_skip.get()) world().loadScene("SceneMainMenu");
    if (hit == btn_camara.get()) {
        // The camera changes whether or not its lesson is up; the flag only decides if the press
        // passes the lesson.
        if (_activeCameraButton) _continue = true;
        if (engine::Object* camera = world().find("Main Camera"))
            if (auto* controller = camera->getComponent<CameraController>()) controller->changeCamera();
    }
}

void GuiHudTutorial::OnPointerDown(const engine::Vec3& position) {
    // The flag lowers itself, so the lesson is passed once. A finger already resting on the screen
    // when the flag goes up is enough.
    if (_activePausa) {
        _activePausa = false;
        _continue = true;
    }
    if (_inputMode == eInputMode::gestures) {
        // Distance from the last reference height: a finger going from 300 to 200 gives -100, a
        // downward swipe if the threshold is below 100. Resetting the reference makes the next
        // swipe start at 200, so one long drag can count several times. Exactly the threshold is
        // not enough.
        const float d = position.y - _firstY;
        if (d < -static_cast<float>(Common::cMinDesplazamiento)) {
            _axis.y = -1.0f;
            _firstY = position.y;
        } else if (d > static_cast<float>(Common::cMinDesplazamiento)) {
            _axis.y = 1.0f;
            _firstY = position.y;
        }
        // A swipe outside its lesson is cancelled; inside it, it passes the lesson.
        if (_axis.y > 0.0f) {
            // `_firstY` has already moved, so a cancelled swipe is used up and cannot pass the
            // lesson if that opens while the finger is still down.
            if (_activeDragUp)
                _continue = true;
            else
                _axis.y = 0.0f;
        } else if (_axis.y < 0.0f) {
            if (_activeDragDown)
                _continue = true;
            else
                _axis.y = 0.0f;
        }
        return;
    }
    // Button controls always work: the tutorial only shows them once their lesson comes.
    GuiHud::pressDirection(buttonAt(position), btn_left, btn_right, btn_up, btn_down, _axis);
}

void GuiHudTutorial::leerAcelerometro() {
    // Leaving early matters in button mode: going on would overwrite the sideways value the
    // buttons have just set.
    if (_inputMode != eInputMode::gestures) return;
    const float x = input().acceleration().x;
    // Checked every frame, so while the lesson stays up a held tilt raises `_continue` again after
    // the script clears it. At or inside the dead zone the skater gets exactly 0.
    if (std::fabs(x) > GuiHud::cTiltDeadZone && _activeTilt) {
        _continue = true;
        _axis.x = GuiHud::cTiltFactor * x;
    } else {
        _axis.x = 0.0f;
    }
}

// Score is distance plus one point per coin: at z = 120 with 5 coins, 125 is formatted as the
// score and 120 as the distance. Without a skater the score is the coins alone.
void GuiHudTutorial::writeLabels() {
    const SkaterTutorial* skater = _skater.get();
    const double z = skater ? skater->object().position().z : 0.0;
    write(_textScore, world().platform().formatN0(z + _coins));
    write(_textDistance, world().platform().formatN0(z) + " m");
}

// Looks through the GUI camera, so the position must be the raw touch position on the screen. The
// result can be null, which OnPointerEnded checks before comparing.
engine::Object* GuiHudTutorial::buttonAt(const engine::Vec3& position) const {
    return ScreenInput::objectUnder(world(), position, ScreenInput::kGuiCamera, ScreenInput::kGuiRayLength);
}
