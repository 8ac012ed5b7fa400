/*
 * Turns a shape request into a key, a unit-size triangle mesh and the scale that stretches that
 * mesh to the wanted size. primitiveKey() reduces a request to what really changes the vertices,
 * buildPrimitive() picks the generator for a key, and primitiveScale() supplies the rest of the
 * size. The generators share MeshBuilder: they give positions with outward normals, and its
 * finish() settles the winding. Shapes keyed as not smooth pass through flatShaded() at the end,
 * which derives its normals from that winding, so the order of these steps matters.
 */
#include "render/primitive_mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Gathers vertices and triangles for one mesh. Corners that should look rounded share a vertex;
// hard edges come from adding the same position again with another normal.
class MeshBuilder {
public:
    // Normalizes the normal, so callers may pass any length, such as {0, 1, -1} for a slope, but
    // not zero, which would give NaN. The returned index stays valid because vertices are only
    // appended.
    std::uint32_t vertex(const Vec3& p, const Vec3& n) {
        _mesh.vertices.push_back({p, glm::normalize(n)});
        return static_cast<std::uint32_t>(_mesh.vertices.size() - 1);
    }
    // Any winding: finish() turns each triangle to face along its vertices' normals.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3& pa = _mesh.vertices[a].position;
        // The cross product is twice the triangle's area long. The test compares its square, so
        // 1e-14 drops triangles whose area is below 5e-8; flatShaded() could not derive a normal
        // from a triangle without area.
        const Vec3 area = glm::cross(_mesh.vertices[b].position - pa, _mesh.vertices[c].position - pa);
        if (glm::dot(area, area) < 1e-14f) return;  // the pole rows of round shapes meet in a point
        _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
    }
    // The corners must go round the outline, in either direction, because the quad is cut along
    // the diagonal from a to c.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // Makes four vertices of its own, which keeps the edges to neighbouring faces hard. The order
    // in which the arguments are evaluated is open, but each index still reaches its own corner.
    void face(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& n) {
        quad(vertex(a, n), vertex(b, n), vertex(c, n), vertex(d, n));
    }
    // A flat fan of `n` sides around `centre` in the plane y = centre.y (or z, for discs).
    void fan(const Vec3& centre, const Vec3& normal, int n, bool inXY) {
        const std::uint32_t c = vertex(centre, normal);
        std::uint32_t first = 0, previous = 0;
        for (int i = 0; i < n; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
            const Vec3 p = inXY ? centre + Vec3(0.5f * std::cos(a), 0.5f * std::sin(a), 0.0f)
                                : centre + Vec3(0.5f * std::cos(a), 0.0f, 0.5f * std::sin(a));
            const std::uint32_t v = vertex(p, normal);
            // The first rim vertex has no predecessor to join. With n = 3 the loop adds two
            // triangles, and the call after it closes the gap between the last rim vertex and the
            // first.
            if (i == 0)
                first = v;
            else
                triangle(c, previous, v);
            previous = v;
        }
        triangle(c, previous, first);
    }
    // Rows of (columns + 1) vertices joined into quads, row by row.
    void grid(const std::vector<std::uint32_t>& rows, int rowCount, int columns) {
        for (int r = 0; r + 1 < rowCount; ++r)
            for (int c = 0; c < columns; ++c) {
                const auto at = [&](int rr, int cc) {
                    // Rows lie one after another with columns + 1 entries each: with 12 columns,
                    // at(1, 2) is entry 15. The extra column repeats the first position, so that
                    // the surface closes without an index that wraps round.
                    return rows[static_cast<std::size_t>(rr) * static_cast<std::size_t>(columns + 1) +
                                static_cast<std::size_t>(cc)];
                };
                quad(at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c));
            }
    }
    MeshData finish() {
        auto& v = _mesh.vertices;
        for (std::size_t t = 0; t + 2 < _mesh.indices.size(); t += 3) {
            std::uint32_t* i = &_mesh.indices[t];
            // The sum of the three normals stands for "outward". When the triangle's own direction
            // opposes it, swapping two indices reverses the winding, so generators need not care
            // about corner order, while back-face culling and flatShaded() can rely on it.
            const Vec3 area = glm::cross(v[i[1]].position - v[i[0]].position, v[i[2]].position - v[i[0]].position);
            if (glm::dot(area, v[i[0]].normal + v[i[1]].normal + v[i[2]].normal) < 0.0f) std::swap(i[1], i[2]);
        }
        // Moves the mesh out, so a builder is finished after this call.
        return std::move(_mesh);
    }

private:
    MeshData _mesh;
};

// A point on a circle about the y axis, the angle running from +x towards +z. The generators also
// use it for normals, with `y` as the upward part.
Vec3 around(float angle, float radius, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}
float angleOf(int i, int n) {
    return 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
}

// Six separate faces give 24 vertices and 12 triangles, since a corner needs a different normal on
// each of its three faces.
MeshData box() {
    MeshBuilder b;
    const float h = 0.5f;
    b.face({-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
    b.face({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    b.face({-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-h, -h, h}, {-1, 0, 0});
    b.face({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    b.face({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    b.face({-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
    return b.finish();
}

MeshData wedge() {
    MeshBuilder b;
    const float h = 0.5f;
    // A to D are the bottom, E and F the top edge at the back (+z). The slope A, B, F, E therefore
    // rises from front to back and faces up and forward.
    const Vec3 A{-h, -h, -h}, B{h, -h, -h}, C{h, -h, h}, D{-h, -h, h}, E{-h, h, h}, F{h, h, h};
    b.face(A, B, C, D, {0, -1, 0});
    b.face(D, C, F, E, {0, 0, 1});
    b.face(A, B, F, E, {0, 1, -1});
    const Vec3 left{-1, 0, 0}, right{1, 0, 0};
    b.triangle(b.vertex(A, left), b.vertex(D, left), b.vertex(E, left));
    b.triangle(b.vertex(B, right), b.vertex(C, right), b.vertex(F, right));
    return b.finish();
}

MeshData cylinder(int n) {
    MeshBuilder b;
    std::vector<std::uint32_t> rows;
    // Both rows have n + 1 vertices, the last at the first one's position. The caps below add
    // their own vertices with vertical normals, which keeps the rim sharp.
    for (float y : {-0.5f, 0.5f})
        for (int i = 0; i <= n; ++i)
            rows.push_back(b.vertex(around(angleOf(i, n), 0.5f, y), around(angleOf(i, n), 1.0f, 0)));
    b.grid(rows, 2, n);
    b.fan({0, -0.5f, 0}, {0, -1, 0}, n, false);
    b.fan({0, 0.5f, 0}, {0, 1, 0}, n, false);
    return b.finish();
}

MeshData cone(int n) {
    MeshBuilder b;
    // The side leans in by the radius over the height: its normal rises by 0.5 for each unit outward.
    const auto sideNormal = [](float a) { return around(a, 1.0f, 0.5f); };
    // Each side gets its own tip vertex with the normal of the side's middle angle, because the
    // tip has no single normal that would suit the whole cone.
    for (int i = 0; i < n; ++i) {
        const float a0 = angleOf(i, n), a1 = angleOf(i + 1, n), mid = (a0 + a1) * 0.5f;
        b.triangle(b.vertex(around(a0, 0.5f, -0.5f), sideNormal(a0)), b.vertex(around(a1, 0.5f, -0.5f), sideNormal(a1)),
                   b.vertex({0, 0.5f, 0}, sideNormal(mid)));
    }
    b.fan({0, -0.5f, 0}, {0, -1, 0}, n, false);
    return b.finish();
}

MeshData icosphere(int level) {
    // The golden ratio: the twelve points made from 1 and t are the corners of a regular
    // icosahedron, whose 20 faces are listed in `tris`.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<Vec3> points = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::uint32_t> tris = {0, 11, 5,  0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                                       4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                                       6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
    for (auto& p : points) p = glm::normalize(p);
    // A level splits each triangle into four: 20 faces become 80 at level 1 and 5120 at level 4.
    for (int l = 0; l < level; ++l) {
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> middles;
        const auto middle = [&](std::uint32_t a, std::uint32_t b) {
            // Ordering the pair makes edge (a, b) and edge (b, a) one key, so the two triangles at
            // an edge share its middle point and the sphere has no seams.
            const auto key = std::minmax(a, b);
            if (auto it = middles.find(key); it != middles.end()) return it->second;
            points.push_back(glm::normalize(points[a] + points[b]));
            return middles[key] = static_cast<std::uint32_t>(points.size() - 1);
        };
        std::vector<std::uint32_t> finer;
        for (std::size_t i = 0; i < tris.size(); i += 3) {
            const std::uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
            const std::uint32_t ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
            // Three triangles at the corners and one in the middle, made of the three new points.
            finer.insert(finer.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
        }
        tris = std::move(finer);
    }
    MeshBuilder b;
    // Vertices are added in the order of `points`, so the indices in `tris` hold for the builder
    // too. A point on the unit sphere is also its own normal.
    for (const Vec3& p : points) b.vertex(p * 0.5f, p);
    for (std::size_t i = 0; i < tris.size(); i += 3) b.triangle(tris[i], tris[i + 1], tris[i + 2]);
    return b.finish();
}

// Diameter 1, total length `length` (at least 1): two half spheres joined by a cylinder.
MeshData capsule(int n, float length) {
    MeshBuilder b;
    const int rings = std::max(2, n / 4);
    // How far each half sphere moves from the centre: a length of 2 gives 0.5, which puts the
    // poles at y = 1 and y = -1. A length of 1 gives 0, a plain sphere.
    const float reach = (length - 1.0f) * 0.5f;
    std::vector<std::uint32_t> rows;
    int rowCount = 0;
    for (int half = 0; half < 2; ++half)
        for (int r = 0; r <= rings; ++r) {
            // From the top pole down to the equator, then from the equator down to the bottom pole.
            const float polar = (static_cast<float>(half * rings + r) / static_cast<float>(2 * rings)) * kPi;
            const float y = std::cos(polar), radius = std::sin(polar);
            // The equator appears twice, once shifted up and once down, and the grid's quads
            // between those two rows are the cylinder. With no reach they have no area and
            // triangle() drops them.
            const float shift = half == 0 ? reach : -reach;
            for (int i = 0; i <= n; ++i) {
                const Vec3 normal = around(angleOf(i, n), radius, y);
                rows.push_back(b.vertex(normal * 0.5f + Vec3(0, shift, 0), normal));
            }
            ++rowCount;
        }
    b.grid(rows, rowCount, n);
    return b.finish();
}

// Outer diameter 1, tube diameter `tube`.
MeshData torus(int n, float tube) {
    MeshBuilder b;
    const int sides = std::max(6, n / 2);
    // `t` is the tube's radius and `ring` that of its centre line: a tube of 0.25 gives 0.125 and
    // 0.375, which add up to the outer radius 0.5.
    const float t = tube * 0.5f, ring = 0.5f - t;
    std::vector<std::uint32_t> rows;
    for (int s = 0; s <= sides; ++s) {
        const float phi = angleOf(s, sides);
        for (int i = 0; i <= n; ++i) {
            const float a = angleOf(i, n);
            const Vec3 normal = around(a, std::cos(phi), std::sin(phi));
            rows.push_back(b.vertex(around(a, ring, 0.0f) + normal * t, normal));
        }
    }
    b.grid(rows, sides + 1, n);
    return b.finish();
}

// Faces -z, like disc(), and has no back side.
MeshData quad() {
    MeshBuilder b;
    b.face({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return b.finish();
}

MeshData disc(int n) {
    MeshBuilder b;
    b.fan({0, 0, 0}, {0, 0, -1}, n, true);
    return b.finish();
}

// For the sphere the number is a subdivision level; for the other round shapes it counts sides
// around.
int defaultSegments(MeshShape shape) {
    switch (shape) {
        case MeshShape::Sphere:
            return 1;
        case MeshShape::Disc:
            return 24;
        case MeshShape::Torus:
            return 16;
        default:
            return 12;
    }
}

float safeDiameter(const Vec3& size) {
    return std::max(std::fabs(size.x), 1e-4f);
}

}  // namespace

// Requests that lead to the same vertices must give equal keys, since the renderer caches one mesh
// per key.
PrimitiveKey primitiveKey(MeshShape shape, const Vec3& size, int segments, bool smooth) {
    PrimitiveKey key;
    key.shape = shape;
    key.smooth = smooth;
    switch (shape) {
        case MeshShape::Box:
        case MeshShape::Wedge:
        case MeshShape::Quad:
            key.segments = 1;  // no round sides; smooth shading would only blur their edges
            key.smooth = false;
            return key;
        case MeshShape::Sphere:
            key.segments = segments <= 0 ? 1 : std::clamp(segments, 1, 4);
            break;
        default:
            key.segments = segments <= 0 ? defaultSegments(shape) : std::clamp(segments, 3, 64);
            break;
    }
    // Length over diameter in hundredths: a size of 0.5 by 1.8 gives 360. Rounding lets nearly
    // equal capsules share a mesh, and the lower bound of 1 turns anything shorter into a sphere.
    // The torus below is keyed alike, with 0.5 as the tube at which the hole closes.
    if (shape == MeshShape::Capsule)
        key.proportion =
            static_cast<int>(std::lround(std::clamp(std::fabs(size.y) / safeDiameter(size), 1.0f, 20.0f) * 100));
    if (shape == MeshShape::Torus)
        key.proportion =
            static_cast<int>(std::lround(std::clamp(std::fabs(size.y) / safeDiameter(size), 0.02f, 0.5f) * 100));
    return key;
}

Vec3 primitiveScale(MeshShape shape, const Vec3& size) {
    switch (shape) {
        case MeshShape::Capsule:
        case MeshShape::Torus:
            // The mesh already holds the length in diameters, so y scales by the diameter: 3.6
            // times 0.5 is 1.8 again.
            return {size.x, size.x, size.z};
        case MeshShape::Quad:
        case MeshShape::Disc:
            // Flat shapes ignore size.z. A zero there would make the matrix singular, and the
            // renderer skips such objects.
            return {size.x, size.y, 1.0f};
        default:
            return size;
    }
}

MeshData buildPrimitive(const PrimitiveKey& key) {
    MeshData mesh;
    const float proportion = static_cast<float>(key.proportion) / 100.0f;
    switch (key.shape) {
        case MeshShape::Box:
            mesh = box();
            break;
        case MeshShape::Wedge:
            mesh = wedge();
            break;
        case MeshShape::Cylinder:
            mesh = cylinder(key.segments);
            break;
        case MeshShape::Cone:
            mesh = cone(key.segments);
            break;
        case MeshShape::Sphere:
            mesh = icosphere(key.segments);
            break;
        case MeshShape::Capsule:
            mesh = capsule(key.segments, proportion);
            break;
        case MeshShape::Torus:
            mesh = torus(key.segments, proportion);
            break;
        case MeshShape::Quad:
            mesh = quad();
            break;
        case MeshShape::Disc:
            mesh = disc(key.segments);
            break;
    }
    return key.smooth ? mesh : flatShaded(mesh);
}

MeshData flatShaded(const MeshData& mesh) {
    MeshData flat;
    flat.vertices.reserve(mesh.indices.size());
    flat.indices.reserve(mesh.indices.size());
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vec3& a = mesh.vertices[mesh.indices[t]].position;
        const Vec3& b = mesh.vertices[mesh.indices[t + 1]].position;
        const Vec3& c = mesh.vertices[mesh.indices[t + 2]].position;
        const Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
        for (const Vec3* p : {&a, &b, &c}) {
            flat.indices.push_back(static_cast<std::uint32_t>(flat.vertices.size()));
            flat.vertices.push_back({*p, normal});
        }
    }
    return flat;
}

void meshBounds(const MeshData& mesh, Vec3& min, Vec3& max) {
    min = Vec3(0.0f);
    max = Vec3(0.0f);
    if (mesh.vertices.empty()) return;
    // Starts from a real vertex, so that the origin does not stretch the box of a mesh that lies
    // away from it.
    min = max = mesh.vertices.front().position;
    for (const MeshVertex& v : mesh.vertices) {
        min = glm::min(min, v.position);
        max = glm::max(max, v.position);
    }
}

}  // namespace engine
