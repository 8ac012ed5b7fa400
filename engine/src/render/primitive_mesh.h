#pragma once
// Vertex data of the primitive shapes. Each shape is built once at unit size; the size of a
// MeshRenderer becomes a scale of the object's transform, except for the shapes whose proportions
// change their form (the capsule's length, the torus's tube), which carry those in their key.
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/mesh.h"

namespace engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

// Triangles wind counter-clockwise around their outward normal: cross(b - a, c - a) points out.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::size_t triangleCount() const { return indices.size() / 3; }
};

struct PrimitiveKey {
    MeshShape shape = MeshShape::Box;
    int segments = 0;  // resolved: never 0
    bool smooth = false;
    int proportion = 0;  // capsule: length over diameter, torus: tube over diameter; in hundredths
    auto operator<=>(const PrimitiveKey&) const = default;
};

PrimitiveKey primitiveKey(MeshShape shape, const Vec3& size, int segments, bool smooth);
// The scale that turns the unit mesh of primitiveKey(...) into the given size.
Vec3 primitiveScale(MeshShape shape, const Vec3& size);
MeshData buildPrimitive(const PrimitiveKey& key);
// Every triangle with its own three vertices and its face normal.
MeshData flatShaded(const MeshData& mesh);
void meshBounds(const MeshData& mesh, Vec3& min, Vec3& max);

}  // namespace engine
