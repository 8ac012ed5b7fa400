#pragma once
// A drawn primitive shape with its material. Models are trees of child objects, each with one
// MeshRenderer (a car: a body box, a cabin box and four cylinder wheels).
//
// Every shape fills the box `size` centred on its object's origin, before the object's transform:
//   box, sphere (an icosphere), wedge (a ramp rising toward +z, full height at the back), cone (apex
//   up), cylinder, capsule (round ends, diameter from x/z, total height y)  — all in 3D;
//   torus     a ring around y: outer diameter x/z, tube thickness y;
//   quad, disc  flat in the x/y plane (size.z unused), facing -z: seen by a camera that looks along +z,
//              as the GUI camera does.
// `segments` is the number of sides around round shapes (the subdivision level for the sphere);
// 0 takes the shape's default. Flat shading gives every face its own normal (the low-poly look);
// smooth shading shares normals across the round sides.
//
// A material float "_Width" fills a bar: only that fraction of the shape's width is drawn, from
// its left edge (-x); it is clamped to 0..1. Renderers of inactive objects, and those with
// `visible` false, are not drawn.
#include <cstdint>

#include "engine/behaviour.h"
#include "engine/material.h"
#include "engine/math.h"

namespace engine {

enum class MeshShape { Box, Cylinder, Sphere, Wedge, Cone, Capsule, Quad, Disc, Torus };

template <>
struct FieldTraits<MeshShape> {
    // "box", "cylinder", "sphere", "wedge", "cone", "capsule", "quad", "disc", "torus"
    static void read(const Json& j, MeshShape& v, RefResolver&);
    static Json write(MeshShape v);
};

class MeshRenderer : public Behaviour, public Material {
    ENGINE_BEHAVIOUR(MeshRenderer)
public:
    static void reflect(TypeBuilder& t);

    MeshShape shape() const { return _mesh; }
    void setShape(MeshShape shape) { _mesh = shape; }
    const Vec3& size() const { return _size; }
    void setSize(const Vec3& size);
    int segments() const { return _segments; }
    void setSegments(int segments) { _segments = segments; }
    bool smooth() const { return _smooth; }
    void setSmooth(bool smooth) { _smooth = smooth; }
    bool visible() const { return _visible; }
    void setVisible(bool visible) { _visible = visible; }

    Material& material() { return *this; }
    const Material& material() const { return *this; }

private:
    MeshShape _mesh = MeshShape::Box;
    Vec3 _size{1.0f};
    int _segments = 0;
    bool _smooth = false;
    bool _visible = true;
};

}  // namespace engine
