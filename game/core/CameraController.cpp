/*
 * Places the run camera behind the skater from a list of authored views, and separately fits a
 * camera's lens to the screen's shape. Views come in through the JSON traits; onStart takes the
 * stored index, changeCamera steps it, and the late update combines the current view with the
 * skater's position into a fresh pose. The fitter notes the authored lens size once and derives
 * each fit from it, first by scale mode, then by the tall-screen zoom and shift.
 */
#include "core/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/portable_math.h"
#include "engine/world.h"
#include "market/Configuration.h"

// A key left out keeps the value v already holds. Key names are checked before any field is
// written, so a misspelled key throws instead of silently leaving a default.
void engine::FieldTraits<cCamara>::read(const Json& j, cCamara& v, RefResolver&) {
    if (!j.is_object()) throw AssetError("expected a camera view object");
    auto number = [&](const char* key, float& out) {
        if (!j.contains(key)) return;
        if (!j[key].is_number()) throw AssetError(std::string(key) + ": expected a number");
        out = j[key].get<float>();
    };
    auto flag = [&](const char* key, bool& out) {
        if (!j.contains(key)) return;
        if (!j[key].is_boolean()) throw AssetError(std::string(key) + ": expected true or false");
        out = j[key].get<bool>();
    };
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        static const char* known[] = {"Altura",          "DesplazamientoZ", "AnguloX", "AnguloY",
                                      "DesplazamientoX", "PosisionFija",    "Gira"};
        if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return key == k; }) ==
            std::end(known))
            throw AssetError(key + ": unknown key of a camera view");
    }
    number("Altura", v.Altura);
    number("DesplazamientoZ", v.DesplazamientoZ);
    number("AnguloX", v.AnguloX);
    number("AnguloY", v.AnguloY);
    number("DesplazamientoX", v.DesplazamientoX);
    flag("PosisionFija", v.PosisionFija);
    flag("Gira", v.Gira);
}

engine::Json engine::FieldTraits<cCamara>::write(const cCamara& v) {
    return Json{{"Altura", v.Altura},   {"DesplazamientoZ", v.DesplazamientoZ}, {"AnguloX", v.AnguloX},
                {"AnguloY", v.AnguloY}, {"DesplazamientoX", v.DesplazamientoX}, {"PosisionFija", v.PosisionFija},
                {"Gira", v.Gira}};
}

void CameraController::reflect(engine::TypeBuilder& t) {
    t.field("_camaras", &CameraController::_camaras);
    t.field("_indiceCamara", &CameraController::_indiceCamara);
    t.field("_streetWidth", &CameraController::_streetWidth);
    t.field("_skater", &CameraController::_skater);
}

void CameraController::onStart() {
    _indiceCamara = Configuration::Instance().getCamara();
    // A stored index from an older list of views falls back to the first-run view.
    if (_indiceCamara < 0 || _indiceCamara >= static_cast<int>(_camaras.size())) {
        engine::log::warning("CameraController: stored view " + std::to_string(_indiceCamara) + " does not fit " +
                             std::to_string(_camaras.size()) + " views; using the default view");
        // Index 3 needs at least four views; shorter lists start at 0. An empty list also gets 0,
        // which is why the other methods test for emptiness before indexing.
        _indiceCamara = _camaras.size() > 3 ? 3 : 0;
    }
}

void CameraController::init(engine::Object* pSkater, float pStreetWidth) {
    _skater = pSkater;
    _streetWidth = pStreetWidth;
}

void CameraController::changeCamera() {
    if (_camaras.empty()) return;
    _indiceCamara += 1;
    if (_indiceCamara >= static_cast<int>(_camaras.size())) _indiceCamara = 0;
    Configuration::Instance().setCamara(_indiceCamara);
}

void CameraController::onLateUpdate() {
    moveCamera();
}

void CameraController::moveCamera() {
    engine::Object* skater = _skater.get();
    if (!skater || _camaras.empty()) return;
    const engine::Vec3 s = skater->position();
    // Relies on the index being in range, which onStart and changeCamera ensure; whoever sets the
    // public field must keep that true.
    const cCamara& v = _camaras[static_cast<std::size_t>(_indiceCamara)];
    float x, yaw;
    if (v.Gira) {
        x = v.DesplazamientoX;
        // A turning view stays at a fixed x and follows by yaw alone, 2.5 degrees per unit: a
        // skater at x = 2 gives 5 degrees.
        yaw = 2.5f * s.x;
    } else {
        yaw = v.AnguloY;
        x = v.PosisionFija ? v.DesplazamientoX : s.x + v.DesplazamientoX;
    }
    // Stops the camera 0.8 beyond half the street's width: a width of 6 caps x at 3.8.
    x = std::min(x, _streetWidth * 0.5f + 0.8f);
    object().setPosition({x, v.Altura, s.z - v.DesplazamientoZ});
    object().setEulerAngles({v.AnguloX, yaw, 0.0f});
}

void FitViewport::reflect(engine::TypeBuilder& t) {
    t.field("virtualAspectRatio", &FitViewport::virtualAspectRatio);
    t.field("scaleMode", &FitViewport::scaleMode);
    t.field("tallLift", &FitViewport::tallLift);
    t.field("tallZoom", &FitViewport::tallZoom);
}

void FitViewport::onStart() {
    auto* camera = object().getComponent<engine::Camera>();
    if (!camera) return;
    // Must be read before fit, which can overwrite the lens; scaling later fits from this value
    // keeps repeated resizes from compounding.
    _authoredSize = camera->orthographic() ? camera->orthographicSize() : camera->fieldOfView();
    fit(*camera);
}

void FitViewport::onUpdate() {
    auto* camera = object().getComponent<engine::Camera>();
    if (camera && _authoredSize > 0.0f && world().input().screenSize() != _fittedScreen) fit(*camera);
}

void FitViewport::fit(engine::Camera& camera) {
    const engine::Vec2 screen = world().input().screenSize();
    _fittedScreen = screen;
    const float r = screen.x / screen.y;
    const float V = virtualAspectRatio;
    const auto setScaled = [&](float factor) {
        if (camera.orthographic())
            camera.setOrthographicSize(_authoredSize * factor);
        else
            camera.setFieldOfView(_authoredSize * factor);
    };
    switch (scaleMode) {
        case 0:
            camera.setAspect(V);
            break;
        case 1:
            // With V = 0.5625 and a 1080 x 2400 screen, r is 0.45 and the factor 1.25. An
            // orthographic view keeps its width exactly; a perspective one only roughly, since the
            // angle itself is scaled.
            setScaled(V / r);
            break;
        case 2:
            setScaled(r < V ? V / r : 1.0f);
            break;
        default:
            break;
    }
    // Comes after the switch because it reads the field of view just fitted.
    useTallScreen(camera);
}

void FitViewport::useTallScreen(engine::Camera& camera) const {
    if (camera.orthographic()) return;
    // In tangents of the half angles: the design shows [-designed, designed]; the fitted camera
    // [-fitted, fitted], magnified by the zoom. Shifted by lift x (1 - designed / fitted) of its
    // half-height, the bottom edge comes up to the magnified design's at a lift of 1.
    const auto tanHalf = [](float degrees) { return engine::portable::tan(degrees * 0.5f * 3.14159265f / 180.0f); };
    const float designed = tanHalf(_authoredSize), fitted = tanHalf(camera.fieldOfView());
    const bool taller = fitted > designed;
    // A growth of 1.25 with a tallZoom of 0.5 gives a zoom of about 1.118.
    const float zoom = taller ? engine::portable::pow(fitted / designed, std::clamp(tallZoom, 0.0f, 1.0f)) : 1.0f;
    const float shift = taller ? std::clamp(tallLift, 0.0f, 1.0f) * (1.0f - designed / fitted) : 0.0f;
    // Set even when the screen is not taller, so that a resize back to the design's shape clears
    // an earlier zoom and shift.
    camera.setLensZoom(zoom);
    camera.setLensShift({0.0f, shift});
}
