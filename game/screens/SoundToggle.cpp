/*
 * Keeps the stored setting, the effects, the music and the mark in agreement. The value returned
 * by the flip goes to both players, and show reads the setting again, so it has to run after the
 * flip.
 */
#include "screens/SoundToggle.h"

#include "core/Game.h"
#include "core/MusicManager.h"
#include "core/SoundManager.h"
#include "engine/object.h"
#include "engine/world.h"
#include "market/Configuration.h"

namespace SoundToggle {

void show(engine::Object* noSound) {
    if (noSound) noSound->setActive(!Configuration::Instance().getSound());
}

void change(engine::World& world, engine::Object* noSound) {
    const bool on = Configuration::Instance().changeSound();
    if (Game* game = Game::Instance())
        if (SoundManager* sound = game->getSoundManager()) sound->setEnabled(on);
    if (engine::Object* music = world.find("MusicManager"))
        if (auto* player = music->getComponent<MusicManager>()) player->setEnabled(on);
    show(noSound);
}

}  // namespace SoundToggle
