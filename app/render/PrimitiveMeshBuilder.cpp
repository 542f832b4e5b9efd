/*
 * Generates the primitive shapes as indexed triangle lists with normals. Flat shapes come from
 * addFlatQuad; round ones are rows of vertices from addRing joined by stitchRows, with addDisc
 * closing open ends. The triangles of all shapes pass through addTriangle, which fixes the
 * winding, so generators need correct normals but may list corners in either order.
 */
#include "app/render/PrimitiveMeshBuilder.h"

#include <cmath>
#include <glm/glm.hpp>
#include <stdexcept>

namespace app {
namespace {

constexpr float kPi = 3.14159265358979f;

// Returns the new vertex's index. The normal may have any length except zero, which cannot be
// normalised.
std::uint32_t addVertex(MeshData& mesh, glm::vec3 p, glm::vec3 n) {
    n = glm::normalize(n);
    mesh.vertices.push_back(MeshVertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

glm::vec3 positionOf(const MeshData& mesh, std::uint32_t i) {
    const float* p = mesh.vertices[i].position;
    return {p[0], p[1], p[2]};
}

glm::vec3 normalOf(const MeshData& mesh, std::uint32_t i) {
    const float* n = mesh.vertices[i].normal;
    return {n[0], n[1], n[2]};
}

// Winding is derived from the vertex normals so every generator gets it right by
// construction; zero-area triangles (at sphere poles) are dropped.
void addTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3 pa = positionOf(mesh, a);
    const glm::vec3 face = glm::cross(positionOf(mesh, b) - pa, positionOf(mesh, c) - pa);
    // The squared length of the cross product is four times the squared area. A threshold is used
    // because sin(kPi) in float is not exactly zero, so pole rows collapse to almost, not exactly,
    // one point.
    if (glm::dot(face, face) < 1e-14f) {
        return;
    }
    const glm::vec3 outward = normalOf(mesh, a) + normalOf(mesh, b) + normalOf(mesh, c);
    // A face pointing against the sum of its corner normals is wound the wrong way; swapping two
    // corners reverses it.
    if (glm::dot(face, outward) < 0.0f) {
        std::swap(b, c);
    }
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// u and v are half extents, so the corners lie at centre ± u ± v. The four vertices are not shared
// with other faces, which keeps the edges sharp.
void addFlatQuad(MeshData& mesh, glm::vec3 centre, glm::vec3 u, glm::vec3 v, glm::vec3 normal) {
    const std::uint32_t i0 = addVertex(mesh, centre - u - v, normal);
    const std::uint32_t i1 = addVertex(mesh, centre + u - v, normal);
    const std::uint32_t i2 = addVertex(mesh, centre + u + v, normal);
    const std::uint32_t i3 = addVertex(mesh, centre - u + v, normal);
    addTriangle(mesh, i0, i1, i2);
    addTriangle(mesh, i0, i2, i3);
}

// Joins consecutive rows of (columns + 1) vertices each, starting at index `first`.
void stitchRows(MeshData& mesh, std::uint32_t first, int rows, int columns) {
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // With 24 columns the stride is 25: row 1, column 2 gives a = 27 and b = 52 when first
            // is 0, and the triangles (27, 52, 53) and (27, 53, 28).
            const std::uint32_t a = first + static_cast<std::uint32_t>(r) * stride + c;
            const std::uint32_t b = a + stride;
            addTriangle(mesh, a, b, b + 1);
            addTriangle(mesh, a, b + 1, a + 1);
        }
    }
}

// A ring of vertices of the given radius at height y, with its own normal per angle.
template <typename NormalFn>
void addRing(MeshData& mesh, int segments, float radius, float y, NormalFn normalAt) {
    // Runs to s == segments on purpose: the last vertex repeats the first angle, so stitchRows
    // closes the surface without wrapping indices.
    for (int s = 0; s <= segments; ++s) {
        const float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec3 p{radius * std::cos(theta), y, radius * std::sin(theta)};
        addVertex(mesh, p, normalAt(theta));
    }
}

void addDisc(MeshData& mesh, int segments, float radius, float y, float facing) {
    const glm::vec3 normal{0.0f, facing, 0.0f};
    const std::uint32_t centre = addVertex(mesh, {0.0f, y, 0.0f}, normal);
    // The disc gets a ring of its own because its normals differ from those of the side it closes.
    addRing(mesh, segments, radius, y, [&](float) { return normal; });
    for (int s = 0; s < segments; ++s) {
        // The ring begins at centre + 1 and holds segments + 1 vertices, so centre + 2 + s stays
        // inside it for the last s.
        addTriangle(mesh, centre, centre + 1 + s, centre + 2 + s);
    }
}

struct Latitude {
    float phi;     // angle from the +y pole, radians
    float offset;  // vertical shift of the row, units
};

// Rows of a sphere of radius 0.5, each shifted up or down: no shift gives a sphere,
// the hemispheres shifted apart by 0.5 give a capsule of height 2.
MeshData latitudeSurface(int segments, const std::vector<Latitude>& latitudes) {
    MeshData mesh;
    for (const auto [phi, offset] : latitudes) {
        const float ringRadius = 0.5f * std::sin(phi);
        const float y = 0.5f * std::cos(phi) + offset;
        // The normal ignores the offset, as shifting a row does not tilt the surface. On the
        // capsule's body both rows sit at the equator, where this normal is horizontal, as a
        // cylinder needs.
        addRing(mesh, segments, ringRadius, y, [&](float theta) {
            return glm::vec3{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
        });
    }
    stitchRows(mesh, 0, static_cast<int>(latitudes.size()), segments);
    return mesh;
}

void requireAtLeast(int value, int minimum, const char* what) {
    if (value < minimum) {
        throw std::invalid_argument(std::string("primitive mesh: ") + what + " must be at least " +
                                    std::to_string(minimum));
    }
}

}  // namespace

MeshData PrimitiveMeshBuilder::build(PrimitiveMesh mesh) {
    // There is no default case; a value cast from outside the enum falls out of the switch and
    // reaches the throw.
    switch (mesh) {
        case PrimitiveMesh::Cube:
            return cube();
        case PrimitiveMesh::Sphere:
            return sphere();
        case PrimitiveMesh::Cylinder:
            return cylinder();
        case PrimitiveMesh::Capsule:
            return capsule();
        case PrimitiveMesh::Plane:
            return plane();
        case PrimitiveMesh::Cone:
            return cone();
        case PrimitiveMesh::Quad:
            return quad();
    }
    throw std::invalid_argument("primitive mesh: unknown mesh kind " +
                                std::to_string(static_cast<int>(mesh)));
}

MeshData PrimitiveMeshBuilder::cube() {
    MeshData mesh;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            const glm::vec3 n = axes[axis] * sign;
            // For axis 0 and sign 1 the centre is (0.5, 0, 0), u runs along y and v along z. The
            // opposite face uses the same u and v, and addTriangle turns its winding round. Six
            // faces give 24 vertices and 36 indices.
            addFlatQuad(mesh, n * 0.5f, axes[(axis + 1) % 3] * 0.5f, axes[(axis + 2) % 3] * 0.5f, n);
        }
    }
    return mesh;
}

MeshData PrimitiveMeshBuilder::sphere(int segments, int rings) {
    requireAtLeast(segments, 3, "segments");
    // A single ring would leave just the two poles, with no surface between them.
    requireAtLeast(rings, 2, "rings");
    std::vector<Latitude> latitudes;
    // n rings need n + 1 rows, poles included: the defaults give 17 rows of 25 vertices. Each quad
    // touching a pole loses one triangle in addTriangle.
    for (int r = 0; r <= rings; ++r) {
        latitudes.push_back({kPi * static_cast<float>(r) / static_cast<float>(rings), 0.0f});
    }
    return latitudeSurface(segments, latitudes);
}

MeshData PrimitiveMeshBuilder::capsule(int segments, int capRings) {
    requireAtLeast(segments, 3, "segments");
    requireAtLeast(capRings, 1, "cap rings");
    std::vector<Latitude> latitudes;
    // Each cap covers a quarter turn, so the default 8 rings step by 11.25 degrees. The top row
    // lands at y = 0.5 + 0.5 = 1 and the bottom one at -1.
    const float step = kPi * 0.5f / static_cast<float>(capRings);
    for (int r = 0; r <= capRings; ++r) {
        latitudes.push_back({step * static_cast<float>(r), 0.5f});
    }
    // The equator appears twice, lifted and lowered; the band between them is the body.
    for (int r = 0; r <= capRings; ++r) {
        latitudes.push_back({kPi * 0.5f + step * static_cast<float>(r), -0.5f});
    }
    return latitudeSurface(segments, latitudes);
}

MeshData PrimitiveMeshBuilder::cylinder(int segments) {
    requireAtLeast(segments, 3, "segments");
    MeshData mesh;
    const auto radial = [](float theta) { return glm::vec3{std::cos(theta), 0.0f, std::sin(theta)}; };
    addRing(mesh, segments, 0.5f, 1.0f, radial);
    addRing(mesh, segments, 0.5f, -1.0f, radial);
    // Has to run before the discs are added: it expects the two side rows at index 0, one after
    // the other.
    stitchRows(mesh, 0, 2, segments);
    addDisc(mesh, segments, 0.5f, 1.0f, 1.0f);
    addDisc(mesh, segments, 0.5f, -1.0f, -1.0f);
    return mesh;
}

MeshData PrimitiveMeshBuilder::cone(int segments) {
    requireAtLeast(segments, 3, "segments");
    MeshData mesh;
    // Side normals lean up by the slope: radius 0.5 over height 1.
    const auto slanted = [](float theta) { return glm::vec3{std::cos(theta), 0.5f, std::sin(theta)}; };
    // The tip is a whole row of radius 0, so that each segment has its own normal there. The side
    // runs down along (0.5 cos, -1, 0.5 sin), and its dot product with the slanted normal is 0.5 -
    // 0.5 = 0.
    addRing(mesh, segments, 0.0f, 0.5f, slanted);
    addRing(mesh, segments, 0.5f, -0.5f, slanted);
    stitchRows(mesh, 0, 2, segments);
    addDisc(mesh, segments, 0.5f, -0.5f, -1.0f);
    return mesh;
}

MeshData PrimitiveMeshBuilder::plane() {
    MeshData mesh;
    addFlatQuad(mesh, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0});
    return mesh;
}

MeshData PrimitiveMeshBuilder::quad() {
    MeshData mesh;
    // u x v points to +z while the normal is -z, so addTriangle swaps the corners of both
    // triangles.
    addFlatQuad(mesh, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    return mesh;
}

}  // namespace app
