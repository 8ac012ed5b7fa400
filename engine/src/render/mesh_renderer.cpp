/*
 * Converts mesh shapes to and from their JSON names and registers the fields of MeshRenderer. One
 * table serves reading and writing, so a written name can be read back.
 */
#include <array>
#include <string_view>
#include <utility>

#include "engine/log.h"
#include "engine/mesh.h"

namespace engine {
namespace {

constexpr std::array<std::pair<MeshShape, std::string_view>, 9> kShapeNames{{
    {MeshShape::Box, "box"},
    {MeshShape::Cylinder, "cylinder"},
    {MeshShape::Sphere, "sphere"},
    {MeshShape::Wedge, "wedge"},
    {MeshShape::Cone, "cone"},
    {MeshShape::Capsule, "capsule"},
    {MeshShape::Quad, "quad"},
    {MeshShape::Disc, "disc"},
    {MeshShape::Torus, "torus"},
}};

}  // namespace

void FieldTraits<MeshShape>::read(const Json& j, MeshShape& v, RefResolver&) {
    // A value that is not a string ends at the same throw as an unknown name, with `v` unchanged.
    if (j.is_string())
        for (const auto& [shape, name] : kShapeNames)
            if (j.get<std::string>() == name) {
                v = shape;
                return;
            }
    throw AssetError("expected a shape: box, cylinder, sphere, wedge, cone, capsule, quad, disc or torus");
}

Json FieldTraits<MeshShape>::write(MeshShape v) {
    for (const auto& [shape, name] : kShapeNames)
        if (shape == v) return std::string(name);
    // A value outside the table becomes null, which read() rejects.
    return nullptr;
}

void MeshRenderer::reflect(TypeBuilder& t) {
    t.field("mesh", &MeshRenderer::_mesh);
    t.field("size", &MeshRenderer::_size);
    t.field("segments", &MeshRenderer::_segments);
    t.field("smooth", &MeshRenderer::_smooth);
    t.field("visible", &MeshRenderer::_visible);
    reflectMaterial<MeshRenderer>(t);
}

void MeshRenderer::setSize(const Vec3& size) {
    // A refused size leaves the previous one in place; zero and negative sizes pass.
    if (!isFinite(size)) {
        log::warning("MeshRenderer: refused a size that is not finite");
        return;
    }
    _size = size;
}

}  // namespace engine
