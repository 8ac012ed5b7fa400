/*
 * Plays one clip at a time through the AudioSource on its own object, so starting the menu track
 * or a run track replaces the other. The sound setting acts on volume alone.
 */
#include "core/MusicManager.h"

#include "engine/object.h"
#include "market/Configuration.h"

void MusicManager::reflect(engine::TypeBuilder& t) {
    t.field("MenuMusic", &MusicManager::MenuMusic);
    t.field("IngameMusic", &MusicManager::IngameMusic);
    t.field("indiceIngameMusic", &MusicManager::indiceIngameMusic);
}

void MusicManager::onStart() {
    object().setPersistent();
    indiceIngameMusic = 0;
    setMenuMusic();
    if (!Configuration::Instance().getSound()) setEnabled(false);
}

void MusicManager::playClip(const engine::AudioClipRef& clip) {
    auto* channel = object().getComponent<engine::AudioSource>();
    if (!channel) return;
    channel->setClip(clip);
    channel->play();
}

void MusicManager::setMenuMusic() {
    playClip(MenuMusic);
}

void MusicManager::setInGameMusic() {
    if (IngameMusic.empty()) return;
    // With three tracks the calls play 0, 1, 2, then 0 again; this check also catches an index
    // left outside the list.
    if (indiceIngameMusic < 0 || indiceIngameMusic >= static_cast<int>(IngameMusic.size())) indiceIngameMusic = 0;
    playClip(IngameMusic[static_cast<std::size_t>(indiceIngameMusic)]);
    indiceIngameMusic += 1;
    if (indiceIngameMusic >= static_cast<int>(IngameMusic.size())) indiceIngameMusic = 0;
}

void MusicManager::setEnabled(bool pValue) {
    // Muting leaves the clip started, so switching the sound on needs no new playClip().
    if (auto* channel = object().getComponent<engine::AudioSource>()) channel->setVolume(pValue ? 1.0f : 0.0f);
}
