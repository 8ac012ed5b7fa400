/*
 * Builds the engine's primitive meshes and checks their geometry by rule instead of against stored
 * vertices. A mesh takes two steps: primitiveKey boils shape, size, segment count and smoothing
 * down to a key, and buildPrimitive makes the mesh for that key. What the key leaves out of the
 * size comes back from primitiveScale. A table drives the checks on flat shading, and separate
 * tests cover the keys and the smooth meshes.
 */
#include "render/primitive_mesh.h"

#include <gtest/gtest.h>

namespace {

using engine::MeshShape;
using engine::Vec3;

struct ShapeCase {
    MeshShape shape;
    Vec3 size;
    std::size_t triangles;
    // A box of size 2, 3, 4 still measures 1, 1, 1 because its size goes into the scale, while a
    // capsule of 1, 2, 1 keeps its height of 2 in the mesh.
    Vec3 extent;  // of the unit mesh
    bool closed;  // convex around the origin, which no face plane passes through
};

// The enum value is the index, so the names must stand in the order of MeshShape.
const char* shapeName(MeshShape s) {
    static const char* names[] = {"Box", "Cylinder", "Sphere", "Wedge", "Cone", "Capsule", "Quad", "Disc", "Torus"};
    return names[static_cast<int>(s)];
}

class PrimitiveMeshTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveMeshTest, FlatMeshHasItsTrianglesBoundsAndFaceNormals) {
    const ShapeCase& k = GetParam();
    const engine::MeshData mesh = engine::buildPrimitive(engine::primitiveKey(k.shape, k.size, 0, false));
    EXPECT_EQ(mesh.triangleCount(), k.triangles);
    // A vertex holds one normal, so flat faces that meet at a corner cannot share it.
    EXPECT_EQ(mesh.vertices.size(), mesh.indices.size());  // every face its own vertices
    Vec3 min, max;
    engine::meshBounds(mesh, min, max);
    EXPECT_NEAR(max.x - min.x, k.extent.x, 1e-4f);
    EXPECT_NEAR(max.y - min.y, k.extent.y, 1e-4f);
    EXPECT_NEAR(max.z - min.z, k.extent.z, 1e-4f);
    // max + min is twice the centre of the bounds, so zero means centred on that axis.
    EXPECT_NEAR((max + min).x, 0.0f, 1e-4f);
    EXPECT_NEAR((max + min).y, 0.0f, 1e-4f);
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const auto& a = mesh.vertices[mesh.indices[t]];
        const auto& b = mesh.vertices[mesh.indices[t + 1]];
        const auto& c = mesh.vertices[mesh.indices[t + 2]];
        // The normal follows from the winding, so a triangle wound the wrong way gives -1 below.
        // One without area gives NaN, which fails the comparison too.
        const Vec3 face = glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
        for (const auto* v : {&a, &b, &c}) EXPECT_NEAR(glm::dot(v->normal, face), 1.0f, 1e-4f);
        // Convex shapes around their centre: every face points away from it.
        if (k.closed) {
            // The mean of the corners serves as the outward direction. It would not do for a
            // torus, whose inner faces look towards the centre.
            EXPECT_GT(glm::dot(face, (a.position + b.position + c.position) / 3.0f), 0.0f);
        }
    }
}

// The counts can be worked out by hand. A box has 6 faces of 2 triangles; a wedge has 3 rectangles
// of 2 and 2 triangular ends, so 8. The capsule's six rings of 12 points make five bands of 24,
// and each pole adds 12: 5 * 24 + 2 * 12 = 144.
INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshTest,
                         ::testing::Values(ShapeCase{MeshShape::Box, {2, 3, 4}, 12, {1, 1, 1}, true},
                                           ShapeCase{MeshShape::Wedge, {1, 1, 1}, 8, {1, 1, 1}, false},
                                           ShapeCase{MeshShape::Quad, {1, 1, 1}, 2, {1, 1, 0}, false},
                                           ShapeCase{MeshShape::Disc, {1, 1, 1}, 24, {1, 1, 0}, false},
                                           ShapeCase{MeshShape::Cylinder, {1, 1, 1}, 48, {1, 1, 1}, true},
                                           ShapeCase{MeshShape::Cone, {1, 1, 1}, 24, {1, 1, 1}, true},
                                           ShapeCase{MeshShape::Sphere, {1, 1, 1}, 80, {1, 1, 1}, true},
                                           // Three rings per half and two poles that close in a point.
                                           ShapeCase{MeshShape::Capsule, {1, 2, 1}, 144, {1, 2, 1}, true},
                                           ShapeCase{MeshShape::Torus, {1, 0.2f, 1}, 256, {1, 0.2f, 1}, false}),
                         [](const auto& testCase) { return std::string(shapeName(testCase.param.shape)); });

TEST(PrimitiveKeyTest, SizeBecomesScaleExceptWhereItChangesTheForm) {
    // Size, segment count and smoothing all differ here, yet one box mesh serves both.
    EXPECT_EQ(engine::primitiveKey(MeshShape::Box, {1, 2, 3}, 0, true),
              engine::primitiveKey(MeshShape::Box, {5, 5, 5}, 7, false));
    EXPECT_EQ(engine::primitiveScale(MeshShape::Box, {1, 2, 3}), Vec3(1, 2, 3));
    // A quad has no depth, so the 9 is dropped and z stays 1.
    EXPECT_EQ(engine::primitiveScale(MeshShape::Quad, {4, 2, 9}), Vec3(4, 2, 1));
    // A longer capsule is another mesh, scaled by its diameter only.
    EXPECT_NE(engine::primitiveKey(MeshShape::Capsule, {1, 2, 1}, 0, true),
              engine::primitiveKey(MeshShape::Capsule, {1, 3, 1}, 0, true));
    // Both are twice as tall as they are wide, so they share a mesh and differ only in scale.
    EXPECT_EQ(engine::primitiveKey(MeshShape::Capsule, {1, 2, 1}, 0, true),
              engine::primitiveKey(MeshShape::Capsule, {2, 4, 2}, 0, true));
    EXPECT_EQ(engine::primitiveScale(MeshShape::Capsule, {2, 4, 2}), Vec3(2, 2, 2));
    // Out-of-range segment counts are clamped rather than refused.
    EXPECT_EQ(engine::primitiveKey(MeshShape::Cylinder, {1, 1, 1}, 1000, false).segments, 64);
    // The upper limit depends on the shape: 64 for the cylinder above, 4 for the sphere.
    EXPECT_EQ(engine::primitiveKey(MeshShape::Sphere, {1, 1, 1}, 9, false).segments, 4);
}

TEST(PrimitiveMeshSmoothTest, SmoothSphereNormalsPointFromTheCentre) {
    const engine::MeshData mesh = engine::buildPrimitive(engine::primitiveKey(MeshShape::Sphere, {1, 1, 1}, 2, true));
    EXPECT_EQ(mesh.triangleCount(), 320u);
    EXPECT_LT(mesh.vertices.size(), mesh.indices.size());  // shared vertices
    for (const auto& v : mesh.vertices) {
        // The unit sphere has diameter 1, hence the radius of 0.5.
        EXPECT_NEAR(glm::length(v.position), 0.5f, 1e-4f);
        EXPECT_NEAR(glm::dot(v.normal, glm::normalize(v.position)), 1.0f, 1e-4f);
    }
}

TEST(PrimitiveMeshSmoothTest, SmoothTrianglesStillWindOutward) {
    for (MeshShape shape : {MeshShape::Cylinder, MeshShape::Cone, MeshShape::Capsule, MeshShape::Torus}) {
        const engine::MeshData mesh = engine::buildPrimitive(engine::primitiveKey(shape, {1, 1.5f, 1}, 0, true));
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            const auto& a = mesh.vertices[mesh.indices[t]];
            const auto& b = mesh.vertices[mesh.indices[t + 1]];
            const auto& c = mesh.vertices[mesh.indices[t + 2]];
            // Only the sign matters, so the cross product is not normalized. Comparing with the
            // summed vertex normals instead of the direction from the origin lets the torus be
            // tested as well.
            const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "shape " << static_cast<int>(shape);
        }
    }
}

}  // namespace
