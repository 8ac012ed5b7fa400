#pragma once
// The 3-2-1-go overlay: a backdrop, then the digits 3, 2 and 1, then the go sign, one per second,
// each a fading image; the overlay hides itself one second after the go sign has faded.
#include "engine/behaviour.h"

class CountDownNumber;

class CountDown : public engine::Behaviour {
    ENGINE_BEHAVIOUR(CountDown)
public:
    static constexpr float cNumberTime = 1.0f;  // seconds per step

    static void reflect(engine::TypeBuilder& t);

    // Starts the countdown from its beginning; the backdrop is not re-armed.
    void reset();

    float timer() const { return _timer; }
    bool isActive() const { return _active; }

protected:
    void onUpdate() override;

private:
    engine::Handle<CountDownNumber> _bg;
    engine::Handle<CountDownNumber> _1;
    engine::Handle<CountDownNumber> _2;
    engine::Handle<CountDownNumber> _3;
    engine::Handle<CountDownNumber> _go;
    float _timer = 0.0f;
    bool _active = false;
};
