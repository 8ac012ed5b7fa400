#pragma once
// Hints that move at their own pace in real time, however slow the tutorial runs the game:
// IndicadorTutorial slides along a path and starts over; IndicadorTutorialRotation rocks between
// -10 and +10 degrees about its z axis. They get their path and swing only from setActive().
#include "engine/behaviour.h"
#include "engine/math.h"

class IndicadorTutorial : public engine::Behaviour {
    ENGINE_BEHAVIOUR(IndicadorTutorial)
public:
    static constexpr float cSpeed = 3.0f;  // units per second of real time

    static void reflect(engine::TypeBuilder& t);
    void setActive(const engine::Vec3& position, const engine::Vec3& direction);
    void setInactive();

protected:
    void onUpdate() override;

private:
    engine::Vec3 _direccion{0.0f};
    engine::Vec3 _absolutePosition{0.0f};
};

class IndicadorTutorialRotation : public engine::Behaviour {
    ENGINE_BEHAVIOUR(IndicadorTutorialRotation)
public:
    static void reflect(engine::TypeBuilder& t);
    void setActive();
    void setInactive();

protected:
    void onUpdate() override;

private:
    int _targetRotation = 0;
    float _step = 0.0f;  // degrees per second of real time
};

// The real seconds behind this frame's game time: the frame time over the time scale, or 0 while
// the game stands still (a stopped clock tells nothing about real time).
float realFrameTime(const engine::Behaviour& b);
