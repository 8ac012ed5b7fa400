#pragma once
// The ten-second countdown of the continue offer: shows 10, 9, ... 0, one number a little over a
// second each, and stands still while paused.
#include "engine/behaviour.h"
#include "engine/text.h"

class CountDownContinue : public engine::Behaviour {
    ENGINE_BEHAVIOUR(CountDownContinue)
public:
    static void reflect(engine::TypeBuilder& t);

    void reset();
    bool getFinish() const { return !_active; }
    void setPaused(bool pValue) { _paused = pValue; }
    int count() const { return _count; }

    static constexpr float cNumberTime = 1.0f;

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void showCount();

    engine::Handle<engine::TextLabel> _text;
    float _timer = 0.0f;
    bool _active = true;
    bool _paused = false;
    int _count = 10;
};
