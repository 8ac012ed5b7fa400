#include "screens/ResourcesLoader.h"

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "platform/QbAds.h"

void ResourcesLoader::reflect(engine::TypeBuilder& t) {
    t.field("text", &ResourcesLoader::text);
    t.field("_progressBar", &ResourcesLoader::_progressBar);
    t.field("progress", &ResourcesLoader::progress);
    t.field("state", &ResourcesLoader::state);
}

void ResourcesLoader::onCreate() {
    _clipPath.reserve(64);  // with the scene: a step that prepares music then allocates nothing of its own
}

void ResourcesLoader::onStart() {
    if (!_progressBar) engine::log::error("ResourcesLoader: no progress bar; the loading shows only its label");
    showProgress();
    if (QbAds* ads = QbAds::GetInstance()) ads->AddListener(this);
}

void ResourcesLoader::onDestroy() {
    // The bridge was given a raw pointer to this object, so it must be withdrawn before the object
    // goes.
    if (QbAds* ads = QbAds::GetInstance()) ads->RemoveListener(this);
}

void ResourcesLoader::onUpdate() {
    showProgress();
    runStep();
    if (state < cLastState) ++state;
}

// The bar is not clamped here: it reads 1.0 at step 10 and 1.2 at the last step (the renderer clamps).
void ResourcesLoader::showProgress() {
    if (auto* bar = _progressBar.get()) bar->setFloat("_Width", static_cast<float>(state) * 0.1f);
    // The label stops where the bar does not: state 9 gives "90 %", and states 10 to 12 all give
    // "100 %".
    if (auto* label = text.get()) label->setText(state <= 9 ? std::to_string(state * 10) + " %" : "100 %");
}

void ResourcesLoader::runStep() {
    switch (state) {
        case 1:
            loadTemplate("LoadGuis", false);
            break;
        case 2:
            loadTemplate("LoadStreets", false);
            break;
        case 3:
            loadTemplate("LoadObjects", false);
            break;
        case 4:
            loadTemplate("LoadSkaters", false);
            break;
        case 5:
            loadTemplate("TemplatesList", true);
            break;
        case 6:
            loadMusic("Music/menu");
            break;
        case 7:
            loadMusic("Music/ingame1");
            break;
        case 8:
            loadMusic("Music/ingame2");
            break;
        case 10:
            loadTemplate("MusicManager", true);
            break;
        case 11:
            if (QbAds* ads = QbAds::GetInstance())
                ads->OnLoaded();
            else
                engine::log::error("ResourcesLoader: no ad bridge to answer the Load moment; the loading stops here");
            break;
        default:
            break;
    }
}

void ResourcesLoader::loadTemplate(const std::string& pName, bool pPersist) {
    if (pPersist && world().find(pName)) {
        // Made already (the scene was started directly, or the loading ran before): one of each is enough.
        engine::log::info("ResourcesLoader: " + pName + " already exists; kept");
        return;
    }
    engine::Object* copy = world().instantiate(engine::TemplateRef{pName});
    if (!copy) return;
    // A template that need not persist is copied and destroyed at once; the copy serves only to
    // bring its contents into memory.
    if (!pPersist) {
        world().destroy(copy);
        return;
    }
    // The exact name matters: the check at the top of this method and openGui both find these
    // objects by it.
    copy->setName(pName);
    engine::Object* root = world().find("Main");
    if (!root) {
        engine::log::warning("ResourcesLoader: no object named Main; " + pName + " persists on its own");
        copy->setPersistent();
        return;
    }
    copy->setParent(root);
}

// Music clips live under audio/ as Ogg Vorbis files, which a window's mixer streams while they play:
// readying one reads its header only, and a headless session decodes no music.
void ResourcesLoader::loadMusic(const std::string& pName) {
    auto* audio = world().system<engine::AudioSystem>();
    if (!audio) return;
    _clipPath.assign("audio/").append(pName).append(".ogg");
    audio->prepare(_clipPath);
}

void ResourcesLoader::OnAdClose(Placements placement, bool) {
    // The result is ignored, so the menu opens however the advertisement ended; other placements
    // are not this loader's concern.
    if (placement == Placements::Load) world().loadScene("SceneMainMenu");
}
