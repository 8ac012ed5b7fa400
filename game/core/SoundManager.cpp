#include "core/SoundManager.h"

#include "market/Configuration.h"

void SoundManager::reflect(engine::TypeBuilder& t) {
    t.field("_idle", &SoundManager::_idle);
    t.field("_jumpPre", &SoundManager::_jumpPre);
    t.field("_jumpPost", &SoundManager::_jumpPost);
    t.field("_caida", &SoundManager::_caida);
    t.field("_coin", &SoundManager::_coin);
    t.field("_powerup", &SoundManager::_powerup);
    t.field("_coinsSource", &SoundManager::_coinsSource);
    t.field("_skaterSource", &SoundManager::_skaterSource);
}

void SoundManager::onStart() {
    setEnabled(Configuration::Instance().getSound());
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
        s->stop();
        s->playOneShot(_caida);
    }
}

void SoundManager::playCoin() {
    if (auto* s = _coinsSource.get()) s->playOneShot(_coin);
}

void SoundManager::playPowerup() {
    if (auto* s = _coinsSource.get()) s->playOneShot(_powerup);
}

void SoundManager::setEnabled(bool pValue) {
    const float volume = pValue ? 1.0f : 0.0f;
    if (auto* s = _coinsSource.get()) s->setVolume(volume);
    if (auto* s = _skaterSource.get()) s->setVolume(volume);
}
