#pragma once
// Runs the start-up scene: asks for privacy consent, starts the advertising plugin with the answer,
// signs the player in to the game services, then waits (once a second, ten times at most) for the plugin
// to finish its start-up before it loads the loading scene "Scene0". Not persistent: it ends with the
// start-up scene, and its waiting routines with it.
#include "engine/behaviour.h"
#include "platform/IQBListener.h"

class GameLauncher : public engine::Behaviour, public IQBCompleteListener {
    ENGINE_BEHAVIOUR(GameLauncher)
public:
    static void reflect(engine::TypeBuilder&) {}

    static constexpr const char* cLoadingScene = "Scene0";
    static constexpr int cWaits = 10;  // one-second waits for the plugin before moving on without it

    void OnInitializationComplete() override;
    void LoadResourcesScene();

protected:
    void onCreate() override;
    void onStart() override;

private:
    void privacyDone(bool result);
    void signIn();
    engine::Routine Continue();
};
