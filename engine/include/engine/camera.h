#pragma once
// A camera: a perspective or orthographic view from its object's transform. The camera looks along
// its object's forward (+z), with +x to the right of the picture and +y up. Screen points are pixels
// with the origin at the bottom-left corner, y up, like touches.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {

// What the camera clears before it draws: the sky (colour and depth) or only depth, which draws
// over the cameras before it.
enum class CameraClear { Sky, DepthOnly };

template <>
struct FieldTraits<CameraClear> {
    static void read(const Json& j, CameraClear& v, RefResolver&);  // "sky" or "depth"
    static Json write(CameraClear v);
};

// The part of the screen the camera draws into, in fractions of the screen (x, y from the bottom-left).
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
    bool operator==(const ViewportRect&) const = default;
};

template <>
struct FieldTraits<ViewportRect> {
    static void read(const Json& j, ViewportRect& v, RefResolver&);  // [x, y, width, height]
    static Json write(const ViewportRect& v);
};

class Camera : public Behaviour {
    ENGINE_BEHAVIOUR(Camera)
public:
    static void reflect(TypeBuilder& t);

    // Enabled cameras of active objects, in drawing order: by depth, then by creation.
    static std::vector<Camera*> allCameras(const World& world);
    // The same into `out`, reusing its storage.
    static void collectCameras(const World& world, std::vector<Camera*>& out);
    // The enabled camera on the first active object of that name ("Main Camera", "Gui Camera").
    static Camera* find(const World& world, std::string_view objectName);

    bool orthographic() const { return _orthographic; }
    void setOrthographic(bool orthographic) { _orthographic = orthographic; }
    // Vertical field of view in degrees (perspective).
    float fieldOfView() const { return _fieldOfView; }
    void setFieldOfView(float degrees);
    // Half the view's height in world units (orthographic).
    // Degrees the projection adds to the field of view, for a moment's effect (a lens widening with
    // speed) that leaves the authored and fitted field of view as they are; 0 by default. The sum is
    // kept below 180 degrees.
    float fieldOfViewWidening() const { return _fieldOfViewWidening; }
    void setFieldOfViewWidening(float degrees);
    // The field of view the projection uses: fieldOfView() plus the widening.
    float projectedFieldOfView() const;
    // Moves the picture's centre off the view's axis, as a shifted lens does, in halves of the
    // viewport: (0, 0.2) shows a fifth of the half-height more above and as much less below, the
    // camera's pose unchanged. Projection and rays agree; a non-finite shift is refused.
    Vec2 lensShift() const { return _lensShift; }
    void setLensShift(Vec2 shift);
    // Magnifies the picture as a longer lens does (perspective): 1.25 shows the middle 80 % of the
    // height and width the projected field of view spans, the camera's pose and field of view
    // unchanged; 1 by default. Projection and rays agree; a zoom that is not finite and positive is
    // refused.
    float lensZoom() const { return _lensZoom; }
    void setLensZoom(float zoom);
    float orthographicSize() const { return _orthographicSize; }
    void setOrthographicSize(float size);
    float nearClip() const { return _nearClip; }
    float farClip() const { return _farClip; }
    void setClipPlanes(float nearClip, float farClip);

    // Width over height of the view: the viewport's pixel shape unless set explicitly.
    float aspect() const;
    void setAspect(float aspect);
    void resetAspect() { _aspect = 0.0f; }

    int depth() const { return _depth; }
    void setDepth(int depth) { _depth = depth; }
    CameraClear clearFlags() const { return _clearFlags; }
    void setClearFlags(CameraClear flags) { _clearFlags = flags; }
    // Bit n set: objects on layer n are drawn.
    std::uint32_t cullingMask() const { return static_cast<std::uint32_t>(_cullingMask); }
    void setCullingMask(std::uint32_t mask) { _cullingMask = static_cast<std::int32_t>(mask); }
    bool drawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask() >> layer) & 1u); }

    const ViewportRect& rect() const { return _rect; }
    void setRect(const ViewportRect& rect);
    // Fog fades what lies between these distances into the sky; fogEnd <= fogStart means no fog.
    float fogStart() const { return _fogStart; }
    float fogEnd() const { return _fogEnd; }
    void setFog(float start, float end);

    // The screen in pixels (from the world's input) and the viewport's pixel rectangle on it.
    Vec2 screenSize() const;
    Vec4 pixelRect() const;  // x, y, width, height

    // A shake of the drawn view: moved by `offset` along its own right, up and forward and rolled by
    // `rollDegrees`, on top of the object's transform, which stays what the game set. Only drawing sees
    // it; rays through the screen and the object do not. Zero offset and roll: the plain view.
    void setShake(const Vec3& offset, float rollDegrees);
    const Vec3& shakeOffset() const { return _shakeOffset; }
    float shakeRoll() const { return _shakeRoll; }

    // World to the camera's space with the view along -z (a mirror of the object's frame, shaken as
    // set), and the projection to clip space with depth in [-1, 1].
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;

    // The ray from the near plane through a screen pixel: from the camera's position for a
    // perspective camera, parallel to the view for an orthographic one. The direction is normalised.
    Ray screenPointToRay(Vec2 pixel) const;
    // Pixel x, y of a world point and, as z, its distance in front of the camera along the view.
    Vec3 worldToScreenPoint(const Vec3& point) const;

protected:
    void onCreate() override;

private:
    // The point of the screen in normalised viewport coordinates, -1..1 across the viewport.
    Vec2 viewportCoordinates(Vec2 pixel) const;
    Vec2 halfExtentsAtUnitDistance() const;  // perspective: tan of the half angles

    bool _orthographic = false;
    float _fieldOfView = 60.0f;
    float _fieldOfViewWidening = 0.0f;
    Vec2 _lensShift{0.0f};
    float _lensZoom = 1.0f;
    float _orthographicSize = 5.0f;
    float _nearClip = 0.3f;
    float _farClip = 1000.0f;
    float _aspect = 0.0f;  // 0: from the viewport
    int _depth = 0;
    CameraClear _clearFlags = CameraClear::Sky;
    std::int32_t _cullingMask = -1;
    ViewportRect _rect;
    float _fogStart = 0.0f;
    float _fogEnd = 0.0f;
    Vec3 _shakeOffset{0.0f};
    float _shakeRoll = 0.0f;
};

}  // namespace engine
