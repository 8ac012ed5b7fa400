#pragma once
// The music player: the menu track from the loading scene on, and at every visit of the run scene
// the next run track in turn. Lives under the persistent root object, found by its name.
#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"

class MusicManager : public engine::Behaviour {
    ENGINE_BEHAVIOUR(MusicManager)
public:
    static void reflect(engine::TypeBuilder& t);

    void setMenuMusic();
    void setInGameMusic();
    void setEnabled(bool pValue);

protected:
    void onStart() override;

private:
    void playClip(const engine::AudioClipRef& clip);

    engine::AudioClipRef MenuMusic;
    std::vector<engine::AudioClipRef> IngameMusic;
    int indiceIngameMusic = 0;
};
