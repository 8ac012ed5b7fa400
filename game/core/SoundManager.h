#pragma once
// The skater's sound effects on two channels: the skater channel (rolling loop, take-off, landing,
// fall) and the pickup channel (coins and power-ups). Muting is by volume.
#include "engine/audio.h"
#include "engine/behaviour.h"

class SoundManager : public engine::Behaviour {
    ENGINE_BEHAVIOUR(SoundManager)
public:
    static void reflect(engine::TypeBuilder& t);

    void playIdle();
    void stopIdle();
    void playJumpPre();
    void playJumpPost();
    void playCaida();
    // `pan`: -1 left .. +1 right, where on the street the pickup was.
    void playCoin(float pan = 0.0f);
    void playPowerup(float pan = 0.0f);
    // The game-over screen's fanfare for a run that beat the best.
    void playNewBest();
    void setEnabled(bool pValue);

protected:
    void onStart() override;

private:
    void decodeClips();

    engine::AudioClipRef _idle;
    engine::AudioClipRef _jumpPre;
    engine::AudioClipRef _jumpPost;
    engine::AudioClipRef _caida;
    engine::AudioClipRef _coin;
    engine::AudioClipRef _powerup;
    engine::AudioClipRef _newBest;
    engine::Handle<engine::AudioSource> _coinsSource;
    engine::Handle<engine::AudioSource> _skaterSource;
};
