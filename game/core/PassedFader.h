#pragma once
// Fades what the skater can no longer hit before it reaches the camera, so that nothing left behind
// stands between the camera and the skater: obstacles and cars whose far end is behind the skater's
// trigger volume, and pickups once taken. An object is fully gone when it has come `_fadeBy` of the
// way from the trigger volume to the camera. It sits on the run's main camera, after its rig, and
// walks each container from its newest objects back until a run of them lies behind the camera: what
// lies further back is out of sight (and stays as faded as it was) and costs nothing.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/colliders.h"
#include "engine/mesh.h"
#include "engine/text.h"

class PassedFader : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PassedFader)
public:
    PassedFader();
    static void reflect(engine::TypeBuilder& t);

    // How opaque an object that can no longer be hit is: 1 at the trigger volume's back, 0 once it has
    // come `fadeBy` of the way to the camera. `behindTrigger` and `toCamera` are distances along the
    // street (the first counted from the trigger's back to the object's far end, the second from the
    // object's near end to the camera).
    static float opacity(float behindTrigger, float toCamera, float fadeBy);

protected:
    void onLateUpdate() override;

private:
    struct Extent {
        float nearZ = 0.0f;
        float farZ = 0.0f;
    };
    Extent extentOf(engine::Object& o);
    bool taken(engine::Object& o) const;
    void setOpacity(engine::Object& o, float alpha);
    engine::Object* container(std::size_t i);

    std::vector<std::string> _containers;  // names of the spawners' containers, authored
    float _fadeBy = 0.5f;
    std::vector<engine::Handle<engine::Object>> _found;
    std::vector<engine::Collider*> _colliders;  // reused every frame: no allocation once warmed up
    std::vector<engine::MeshRenderer*> _meshes;
    std::vector<engine::TextLabel*> _labels;
};
