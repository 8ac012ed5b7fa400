#pragma once
// The tutorial's screen layer: the run HUD's input (tilt, vertical swipes, on-screen buttons), with
// every control gated by a lesson flag that the tutorial script raises. A control used while its
// lesson is up reports the lesson as done through `_continue`. It also shows the lesson texts and
// the animated hints that point at the control to use, keeps its own numbers, and has a skip button
// that leaves the tutorial.
#include <string>
#include <string_view>

#include "core/sAxis.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/text.h"
#include "market/Configuration.h"

class CountDownNumber;
class SkaterTutorial;

class GuiHudTutorial : public engine::Behaviour {
    ENGINE_BEHAVIOUR(GuiHudTutorial)
public:
    static void reflect(engine::TypeBuilder& t);

    void setSkater(engine::Object* pSkater);
    void showText(std::string_view pValue);
    void showIcons(bool pValue);
    void showIndicadorTilt(bool pValue);
    void showIndicadorDragUp(bool pValue);
    void showIndicadorDragDown(bool pValue);
    void showIndicadorMultiplicador(bool pValue);
    void showIndicadorPause(bool pValue);
    void showIndicadorCamera(bool pValue);
    void showIndicadorIman(bool pValue);
    void setButtons(bool pValue);
    void setMultiplicador();
    void addCoin();
    void setIman(bool pValue);
    void showBgRespawn();

    void setActiveTilt(bool pValue) { _activeTilt = pValue; }
    void setActiveDragUp(bool pValue) { _activeDragUp = pValue; }
    void setActiveDragDown(bool pValue) { _activeDragDown = pValue; }
    void setActiveCameraButton() { _activeCameraButton = true; }
    void setActivePauseButton() { _activePausa = true; }
    bool getContinue() const { return _continue; }
    void setContinue(bool pValue) { _continue = pValue; }

    // The input gathered in the current frame (what the skater was handed).
    const sAxis& axis() const { return _axis; }
    eInputMode inputMode() const { return _inputMode; }
    int coins() const { return _coins; }

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    void leerTouch();
    void OnPointerBegan(const engine::Vec3& position);
    void OnPointerEnded(const engine::Vec3& position);
    void OnPointerDown(const engine::Vec3& position);
    void leerAcelerometro();
    void writeLabels();
    // The shared pointer, placed for one of its uses.
    void showPointer(bool pValue, const engine::Vec3& localPosition, const engine::Vec3& rotation);
    // Shows a hint and plays its clip at its normal pace in real time, however slow the game runs.
    void showHint(engine::Object* hint, const char* state, bool restart);
    engine::Object* buttonAt(const engine::Vec3& position) const;

    engine::Handle<engine::TextLabel> _text;
    engine::Handle<engine::Object> _bg;
    engine::Handle<engine::Object> btn_up;
    engine::Handle<engine::Object> btn_down;
    engine::Handle<engine::Object> btn_left;
    engine::Handle<engine::Object> btn_right;
    engine::Handle<engine::Object> btn_pause;
    engine::Handle<engine::Object> btn_camara;
    engine::Handle<engine::Object> btn_skip;
    eInputMode _inputMode = eInputMode::gestures;
    engine::Handle<engine::Object> _directionButtons;
    engine::Handle<engine::Object> _indicadorDrag;
    engine::Handle<engine::Object> _indicadorIcons;
    engine::Handle<engine::Object> _indicadorTilt;
    engine::Handle<engine::Object> _iman;
    engine::Handle<CountDownNumber> _bgRespawn;
    engine::Handle<engine::Object> _icons;
    engine::Handle<engine::TextLabel> _textMultiplicador;
    engine::Handle<engine::TextLabel> _textDistance;
    engine::Handle<engine::TextLabel> _textCoins;
    engine::Handle<engine::TextLabel> _textScore;
    engine::Handle<SkaterTutorial> _skater;
    sAxis _axis;
    float _firstY = 0.0f;
    bool _continue = false;
    bool _activeTilt = false;
    bool _activeDragUp = false;
    bool _activeDragDown = false;
    bool _activeCameraButton = false;
    bool _activePausa = false;
    int _coins = 0;
};
