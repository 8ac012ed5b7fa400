/*
 * Keeps one persistent Main: the first to claim the slot stays, a later one destroys its own
 * object, and only the holder may reset the stored game.
 */
#include "core/Main.h"

#include "engine/singleton.h"
#include "engine/world.h"
#include "market/Configuration.h"

engine::SingletonSlot<Main> Main::s_instance;

void Main::onCreate() {
    if (!engine::claimSingleton(s_instance, this)) {
        world().destroy(&object());
        return;
    }
    object().setPersistent();
}

void Main::onStart() {
    if (s_instance.get() != this) return;
    if (Reset) Configuration::Instance().resetGame();
}

void Main::onDestroy() {
    engine::releaseSingleton(s_instance, this);
}
