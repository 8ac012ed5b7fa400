#pragma once
// The loading scene: one step per frame it brings the object templates and the music into memory,
// makes the template catalogue and the music player persistent under "Main", then asks for the Load
// advertisement moment and opens the main menu once that advertisement has closed.
#include <string>

#include "engine/behaviour.h"
#include "engine/mesh.h"
#include "engine/text.h"
#include "platform/IQBListener.h"

class ResourcesLoader : public engine::Behaviour, public IQBListener {
    ENGINE_BEHAVIOUR(ResourcesLoader)
public:
    static void reflect(engine::TypeBuilder& t);

    void loadTemplate(const std::string& pName, bool pPersist);
    void loadMusic(const std::string& pName);
    void OnAdClose(Placements placement, bool result) override;
    int getState() const { return state; }

    static constexpr int cLastState = 12;

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void showProgress();
    void runStep();

    engine::Handle<engine::TextLabel> text;
    engine::Handle<engine::MeshRenderer> _progressBar;
    float progress = 0.0f;
    int state = 0;
    std::string _clipPath;  // a music step's clip, in storage kept from step to step
};
