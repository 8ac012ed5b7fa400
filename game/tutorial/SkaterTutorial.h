#pragma once
// The tutorial's skater: the run skater's physics, steering, jump and duck, at one constant speed,
// with a longer jump lock, its own sound manager, and a collision that goes to the tutorial script
// instead of ending a run. It finds its partners ("Tutorial", "SoundManager") by name at every reset.
#include "core/Skater.h"

class SoundManager;
class Tutorial;

class SkaterTutorial : public Skater {
    ENGINE_BEHAVIOUR(SkaterTutorial)
public:
    static void reflect(engine::TypeBuilder& t) { Skater::reflect(t); }

    // Back on the centre line at `pDistance`, rolling; a jump lock still running goes on running.
    void reset(float pDistance) override;
    // One speed for the whole tutorial, wherever the skater is.
    float calcVelocity(float posZ) const override;
    void setCollision(bool pBack) override;

protected:
    void onStart() override;
    float jumpLock() const override { return 0.7f; }
    int jumpDigit() const override { return static_cast<int>(_skaterType); }
    // The lean follows the steering even while a swipe is being made.
    bool leansWithInput() const override { return true; }
    SoundManager* sound() const override;

private:
    engine::Handle<SoundManager> _sound;
    engine::Handle<Tutorial> _tutorial;
};
