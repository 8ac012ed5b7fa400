#pragma once
// What the player sees and feels of a crash and a pickup, beyond the counting the run does: the
// crash's hit-stop (a held picture while the run goes on), camera shake, flash, debris and buzz; a
// coin's sparkle and the HUD's answer; a power-up's burst and buzz. None of it changes the run: the
// bursts have no colliders, and their random picks come from the world's cosmetic stream, which the
// street is never laid from.
#include <string_view>

#include "engine/behaviour.h"
#include "engine/reflect.h"

class RunFeedback : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RunFeedback)
public:
    static void reflect(engine::TypeBuilder& t);
    // The run scene's one, or none.
    static RunFeedback* find(const engine::World& world);

    // The skater went down against something.
    void crash(const engine::Object& skater);
    // A coin was taken that counted `amount` (the multiplier).
    void coinTaken(const engine::Object& coin, int amount);
    // A power-up with this tag ("Iman", "Multiplicador") was taken.
    void powerUpTaken(const engine::Object& powerUp, std::string_view tag);

private:
    void burst(const engine::TemplateRef& effect, const engine::Vec3& at);
    void buzz(int milliseconds, float strength);

    engine::TemplateRef _crashBurst;
    engine::TemplateRef _crashFlash;
    engine::TemplateRef _coinSparkle;
    engine::TemplateRef _magnetBurst;
    engine::TemplateRef _multiplierBurst;
    float _hitStop = 0.1f;         // seconds the picture holds at the impact
    float _shakeAmplitude = 0.3f;  // world units
    float _crashImpactHeight = 0.9f;
    int _crashBuzz = 90;  // milliseconds
    int _powerUpBuzz = 35;
};
