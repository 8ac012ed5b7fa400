#include "core/SoundManager.h"

#include "market/Configuration.h"

void SoundManager::reflect(engine::TypeBuilder& t) {
    t.field("_idle", &SoundManager::_idle);
    t.field("_jumpPre", &SoundManager::_jumpPre);
    t.field("_jumpPost", &SoundManager::_jumpPost);
    t.field("_caida", &SoundManager::_caida);
    t.field("_coin", &SoundManager::_coin);
    t.field("_powerup", &SoundManager::_powerup);
    t.field("_newBest", &SoundManager::_newBest);
    t.field("_coinsSource", &SoundManager::_coinsSource);
    t.field("_skaterSource", &SoundManager::_skaterSource);
}

void SoundManager::onStart() {
    setEnabled(Configuration::Instance().getSound());
    decodeClips();
}

// The run's sounds are decoded as the run scene starts, among the work of building it: the first coin
// or jump of a run then costs its frame no decoding, and no allocation. A window's mixer converts
// them now too: one it first met when it plays would be converted there and then, in the frame of
// the first coin or crash.
void SoundManager::decodeClips() {
    auto* audio = world().system<engine::AudioSystem>();
    if (!audio) return;
    for (engine::AudioClipRef* ref : {&_idle, &_jumpPre, &_jumpPost, &_caida, &_coin, &_powerup, &_newBest}) {
        if (ref->empty()) continue;
        if (!ref->clip) ref->clip = audio->clip(ref->path);
        audio->prepare(ref->path);
    }
    for (engine::AudioSource* source : {_coinsSource.get(), _skaterSource.get()})
        if (source && !source->clip().empty() && !source->clip().clip)
            source->setClip({source->clip().path, audio->clip(source->clip().path)});
}

void SoundManager::playIdle() {
    if (auto* s = _skaterSource.get()) s->play();
}

void SoundManager::stopIdle() {
    if (auto* s = _skaterSource.get()) s->stop();
}

void SoundManager::playJumpPre() {
    if (auto* s = _skaterSource.get()) s->playOneShot(_jumpPre);
}

void SoundManager::playJumpPost() {
    if (auto* s = _skaterSource.get()) s->playOneShot(_jumpPost);
}

void SoundManager::playCaida() {
    if (auto* s = _skaterSource.get()) {
        // The stop comes first so that it ends the rolling sound without touching the fall effect
        // started after it.
        s->stop();
        s->playOneShot(_caida);
    }
}

void SoundManager::playCoin(float pan) {
    if (auto* s = _coinsSource.get()) s->playOneShot(_coin, 1.0f, pan);
}

void SoundManager::playPowerup(float pan) {
    if (auto* s = _coinsSource.get()) s->playOneShot(_powerup, 1.0f, pan);
}

void SoundManager::playNewBest() {
    if (auto* s = _coinsSource.get(); s && !_newBest.empty()) s->playOneShot(_newBest);
}

void SoundManager::setEnabled(bool pValue) {
    // Only the volume changes, so a loop started while muted keeps running and is heard when sound
    // returns. Any other volume set on the sources is overwritten with 1 or 0.
    const float volume = pValue ? 1.0f : 0.0f;
    if (auto* s = _coinsSource.get()) s->setVolume(volume);
    if (auto* s = _skaterSource.get()) s->setVolume(volume);
}
