#include "engine/audio.h"

#include "engine/assets.h"

namespace engine {

void FieldTraits<AudioClipRef>::read(const Json& j, AudioClipRef& v, RefResolver& r) {
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!j.is_string() || j.get<std::string>().empty())
        throw AssetError("expected the path of a clip under assets/, or null");
    v.path = j.get<std::string>();
    if (!isAssetPath(v.path)) throw AssetError("the clip path '" + v.path + "' is not a path inside assets/");
    v.clip.reset();
    World* world = r.world();
    AudioSystem* audio = world ? world->system<AudioSystem>() : nullptr;
    if (!audio) return;  // read outside a world: the clip is loaded when first played
    if (!audio->clipFileExists(v.path)) throw AssetError("no clip file '" + v.path + "' under assets/");
    // Decoded when first played (start-up reads every template once); later copies share it.
    v.clip = audio->decodedClip(v.path);
}

}  // namespace engine
