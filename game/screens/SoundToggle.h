#pragma once
// The sound button shared by the menus, game over and options: a mark over the button shows that
// sound is off, and a tap flips the stored setting for the effects and the music alike.
namespace engine {
class Object;
class World;
}  // namespace engine

namespace SoundToggle {

// `noSound` is visible exactly when sound is off.
void show(engine::Object* noSound);
// Flips the setting, mutes or unmutes the run's effects (when a run is live) and the music, then shows it.
void change(engine::World& world, engine::Object* noSound);

}  // namespace SoundToggle
