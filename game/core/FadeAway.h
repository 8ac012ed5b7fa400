#pragma once
// A flash that fades: the object's shapes start at their authored colour and grow transparent over
// `_seconds` of real time, then the object goes (the white of a crash over the whole screen).
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/mesh.h"

class FadeAway : public engine::Behaviour {
    ENGINE_BEHAVIOUR(FadeAway)
public:
    static void reflect(engine::TypeBuilder& t);

protected:
    void onStart() override;
    void onUpdate() override;

private:
    float _seconds = 0.25f;
    float _age = 0.0f;
    std::vector<std::pair<engine::Handle<engine::MeshRenderer>, float>> _shapes;  // with their authored alpha
};
