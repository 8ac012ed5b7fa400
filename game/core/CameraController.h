#pragma once
// The run's camera: follows the skater from one of several authored views, set outright every frame.
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class Camera;
}

// One authored camera view.
struct cCamara {
    float Altura = 0.0f;
    float DesplazamientoZ = 0.0f;
    float AnguloX = 0.0f;
    float AnguloY = 0.0f;
    float DesplazamientoX = 0.0f;
    bool PosisionFija = false;
    bool Gira = false;
};

template <>
struct engine::FieldTraits<cCamara> {
    static void read(const Json& j, cCamara& v, RefResolver&);
    static Json write(const cCamara& v);
};

class CameraController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(CameraController)
public:
    static void reflect(engine::TypeBuilder& t);

    void init(engine::Object* pSkater, float pStreetWidth);
    void changeCamera();
    // Places the camera for the current view (every frame, in the late update).
    void moveCamera();
    int viewCount() const { return static_cast<int>(_camaras.size()); }
    int _indiceCamara = 0;

protected:
    void onStart() override;
    void onLateUpdate() override;

private:
    std::vector<cCamara> _camaras;
    float _streetWidth = 0.0f;
    engine::Handle<engine::Object> _skater;
};

// Adapts a camera to the screen's aspect ratio when it starts. A phone's screen keeps its shape; a
// desktop window that is resized later is fitted again, from the camera's authored size.
// On a screen taller than the design a perspective camera gains height; two values say what it
// does with it. `tallZoom` (0..1) spends that share of the gain (as a power of the growth) on a
// longer lens: the picture is magnified and its width narrows a little, so what lies ahead takes
// more rows. `tallLift` (0..1) places what remains: 0 shares it evenly above and below the
// picture, 1 puts it all above through a lens shift, so the bottom edge stays where the design's
// magnified picture has it. The run's camera: more street ahead and larger, the skater lower,
// not more asphalt under it.
class FitViewport : public engine::Behaviour {
    ENGINE_BEHAVIOUR(FitViewport)
public:
    static void reflect(engine::TypeBuilder& t);

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void fit(engine::Camera& camera);
    void useTallScreen(engine::Camera& camera) const;

    float virtualAspectRatio = 9.0f / 16.0f;
    int scaleMode = 0;
    float tallLift = 0.0f;
    float tallZoom = 0.0f;
    float _authoredSize = 0.0f;  // the camera's orthographic size or field of view before fitting
    engine::Vec2 _fittedScreen{0.0f};
};
