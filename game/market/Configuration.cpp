/*
 * Stores each setting as one integer under its own key and looks it up in the current world's
 * preferences at each access, so the object itself holds only the scene. A getter supplies the
 * default while its key is absent, which is also the state a reset returns to. The toggles go
 * through their own getter, write 0 or 1 and return the new state.
 */
#include "market/Configuration.h"

#include "engine/log.h"
#include "engine/world.h"
#include "market/Store.h"

namespace {

// The settings live in the preferences store of the running world.
engine::Preferences& prefs() {
    // A world must be current before a setting is read or written; the scene alone works without
    // one.
    return engine::World::current()->preferences();
}

// An absent key reads as 0, so a flag is false until its setter writes 1.
bool flag(const char* key) {
    return prefs().getInt(key, 0) == 1;
}

}  // namespace

Configuration& Configuration::Instance() {
    // The current screen is each world's own: a side world's run must not move the game's.
    if (engine::World* world = engine::World::current())
        return world->perWorld<Configuration>([] { return new Configuration(); });
    static Configuration withoutAWorld;  // its settings read nothing until a world exists
    return withoutAWorld;
}

int Configuration::getCamara() const {
    return prefs().getInt("Camara", 3);
}
void Configuration::setCamara(int pType) {
    prefs().setInt("Camara", pType);
}

// The enumerator's number is what is stored, so renumbering eInputMode would change the meaning of
// existing preferences.
eInputMode Configuration::getInputMode() const {
    return static_cast<eInputMode>(prefs().getInt("InputMode", 0));
}
void Configuration::setInputMode(eInputMode pMode) {
    prefs().setInt("InputMode", static_cast<std::int32_t>(pMode));
}

eSkaterType Configuration::getSkaterType() const {
    return static_cast<eSkaterType>(prefs().getInt("SkaterType", 0));
}
void Configuration::setSkaterType(eSkaterType pType) {
    prefs().setInt("SkaterType", static_cast<std::int32_t>(pType));
}

// Exactly 1 means on: a stored 2 reads as off, and changeSound() then writes 1.
bool Configuration::getSound() const {
    return prefs().getInt("Sound", 1) == 1;
}

bool Configuration::changeSound() {
    const bool on = getSound();
    prefs().setInt("Sound", on ? 0 : 1);
    return !on;
}

// Any stored value but 0 keeps them on, as the sound's setting does with its own key.
bool Configuration::getHaptics() const {
    return prefs().getInt("Haptics", 1) != 0;
}

bool Configuration::changeHaptics() {
    const bool on = getHaptics();
    prefs().setInt("Haptics", on ? 0 : 1);
    return !on;
}

bool Configuration::getTutorialShowed() const {
    return flag("TutorialShowed");
}
void Configuration::setTutorialShowed() {
    prefs().setInt("TutorialShowed", 1);
}

int Configuration::getBestScore() const {
    return prefs().getInt("BestScore", 0);
}

// With 50 stored, a score of 50 or less writes nothing and 51 replaces it.
void Configuration::reportScore(int pScore) {
    if (getBestScore() < pScore) prefs().setInt("BestScore", pScore);
}

bool Configuration::getInputSelectionShowed() const {
    return flag("InputSelection");
}
void Configuration::setInputSelectionShowed() {
    prefs().setInt("InputSelection", 1);
}

bool Configuration::getLoginLeaderboardShowed() const {
    return flag("LoginLeaderboardShowed");
}
void Configuration::setLoginLeaderboardShowed() {
    prefs().setInt("LoginLeaderboardShowed", 1);
}

void Configuration::resetGame() {
    engine::log::error("********************   RESET GAME   ********************");
    prefs().deleteAll();
    // resetStore() saves the emptied inventory itself, so no save is needed here.
    if (Market::Store* store = Market::Store::Instance())
        store->resetStore();
    else
        engine::log::error("Configuration: resetGame() without a store; the inventory is left as it is");
}
