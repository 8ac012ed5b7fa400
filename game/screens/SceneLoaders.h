#pragma once
// The loaders of the menu scenes: each opens its scene's screen from the catalogue when it starts.
#include "engine/behaviour.h"
#include "screens/OpenGui.h"

class MainMenuLoader : public engine::Behaviour {
    ENGINE_BEHAVIOUR(MainMenuLoader)
public:
    static void reflect(engine::TypeBuilder&) {}

protected:
    void onStart() override { openGui(world(), "GuiMainMenu"); }
};

class SkaterSelectionLoader : public engine::Behaviour {
    ENGINE_BEHAVIOUR(SkaterSelectionLoader)
public:
    static void reflect(engine::TypeBuilder&) {}

protected:
    void onStart() override { openGui(world(), "GuiSkaterSelection"); }
};

class StoreLoader : public engine::Behaviour {
    ENGINE_BEHAVIOUR(StoreLoader)
public:
    static void reflect(engine::TypeBuilder&) {}

protected:
    void onStart() override { openGui(world(), "GuiStore"); }
};
