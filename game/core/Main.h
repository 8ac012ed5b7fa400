#pragma once
// The persistent root object of the process: the template catalogue and the music player hang
// under it so that they outlive every scene change.
#include "engine/behaviour.h"
#include "engine/singleton.h"

class Main : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Main)
public:
    static void reflect(engine::TypeBuilder& t) { t.field("Reset", &Main::Reset); }
    static Main* Instance() { return s_instance.get(); }

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    bool Reset = false;  // wipes the player's stored state at start-up
    static engine::SingletonSlot<Main> s_instance;
};
