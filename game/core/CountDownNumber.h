#pragma once
// A fading image: jumps to full opacity and fades linearly to transparent over one second of game
// time, then rests transparent until it is started again. The colour it fades is that of the
// renderers on its own object (a MeshRenderer's material, a TextLabel's text and outline); red,
// green and blue stay as authored. Used by the run's countdown and by the tutorial's respawn flash.
#include "engine/behaviour.h"

class CountDownNumber : public engine::Behaviour {
    ENGINE_BEHAVIOUR(CountDownNumber)
public:
    static void reflect(engine::TypeBuilder& t);

    // Starts the fade; an image that is already fading goes on where it is.
    void setActive();
    // Transparent and idle.
    void reset();

    bool isFading() const { return _active; }
    float alpha() const { return _alpha; }

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    void applyAlpha(float alpha);

    bool _active = false;
    float _alpha = 0.0f;
    bool Active = false;  // authored: fading from creation on
};
