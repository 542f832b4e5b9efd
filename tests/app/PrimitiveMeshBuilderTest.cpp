/*
 * Builds every primitive in a table and checks its bounds, normals, winding and enclosed volume
 * against the ideal shape. All the geometry is computed on the CPU from the vertex and index
 * arrays, so no GL context is needed. Further tests pin the facing of the flat shapes and the
 * rejection of bad arguments.
 */
#include "app/render/PrimitiveMeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>

namespace app {
namespace {

glm::vec3 pos(const MeshData& m, std::uint32_t i) {
    return {m.vertices[i].position[0], m.vertices[i].position[1], m.vertices[i].position[2]};
}
glm::vec3 nrm(const MeshData& m, std::uint32_t i) {
    return {m.vertices[i].normal[0], m.vertices[i].normal[1], m.vertices[i].normal[2]};
}

// Expected result for one primitive: the corners of its bounding box and its volume.
struct MeshCase {
    PrimitiveMesh mesh;
    const char* name;
    glm::vec3 min;
    glm::vec3 max;
    float volume;  // of the ideal solid; 0 for open sheets
};

const float kPi = 3.14159265f;
// Volumes follow from radius 0.5. The cylinder is 2 high, giving about 1.571; the capsule is a
// cylinder of height 1 plus a whole sphere, 0.785 + 0.524 = 1.309.
const MeshCase kMeshes[] = {
    {PrimitiveMesh::Cube, "cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1.0f},
    {PrimitiveMesh::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, kPi / 6.0f},
    {PrimitiveMesh::Cylinder, "cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, kPi * 0.25f * 2.0f},
    {PrimitiveMesh::Capsule, "capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, kPi * 0.25f + kPi / 6.0f},
    {PrimitiveMesh::Cone, "cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, kPi * 0.25f / 3.0f},
    {PrimitiveMesh::Plane, "plane", {-5, 0, -5}, {5, 0, 5}, 0.0f},
    {PrimitiveMesh::Quad, "quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 0.0f},
};

TEST(PrimitiveMeshBuilder, UnitSizesAndOutwardWinding) {
    for (const MeshCase& c : kMeshes) {
        SCOPED_TRACE(c.name);
        const MeshData mesh = PrimitiveMeshBuilder::build(c.mesh);
        // Needed because an empty index list would pass the winding check, and for the flat shapes
        // the volume check too.
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // Starts inverted, so the first vertex replaces both corners.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (std::uint32_t i = 0; i < mesh.vertices.size(); ++i) {
            lo = glm::min(lo, pos(mesh, i));
            hi = glm::max(hi, pos(mesh, i));
            EXPECT_NEAR(glm::length(nrm(mesh, i)), 1.0f, 1e-4f);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], c.min[axis], 1e-4f) << "axis " << axis;
            EXPECT_NEAR(hi[axis], c.max[axis], 1e-4f) << "axis " << axis;
        }
        float volume = 0.0f;
        int inward = 0;
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c2 = mesh.indices[t + 2];
            // Must come before the position lookups below, which index the vertices directly; a
            // failed ASSERT leaves the test at once.
            ASSERT_LT(std::max({a, b, c2}), mesh.vertices.size());
            // The cross product of two edges is perpendicular to the triangle, and its sign
            // depends on the winding. A zero-area triangle gives a dot product of 0 and counts as
            // inward too.
            const glm::vec3 face = glm::cross(pos(mesh, b) - pos(mesh, a), pos(mesh, c2) - pos(mesh, a));
            inward += glm::dot(face, nrm(mesh, a) + nrm(mesh, b) + nrm(mesh, c2)) <= 0.0f;
            // Signed volume of the tetrahedron between the triangle and the origin. Over a closed
            // surface the parts outside the solid cancel; the plane and quad lie in planes through
            // the origin, so each of their terms is 0.
            volume += glm::dot(pos(mesh, a), glm::cross(pos(mesh, b), pos(mesh, c2))) / 6.0f;
        }
        EXPECT_EQ(inward, 0) << "triangles whose winding disagrees with their normals";
        // A closed surface wound outwards encloses a positive volume close to the ideal solid's.
        EXPECT_NEAR(volume, c.volume, c.volume * 0.03f + 1e-5f);
    }
}

TEST(PrimitiveMeshBuilder, FlatPrimitivesFaceTheirDocumentedSide) {
    const MeshData plane = PrimitiveMeshBuilder::plane();
    const MeshData quad = PrimitiveMeshBuilder::quad();
    // Compared exactly, as the flat normals are expected to be whole unit axes: +y for the plane,
    // -z for the quad.
    for (std::uint32_t i = 0; i < plane.vertices.size(); ++i) EXPECT_EQ(nrm(plane, i), glm::vec3(0, 1, 0));
    for (std::uint32_t i = 0; i < quad.vertices.size(); ++i) EXPECT_EQ(nrm(quad, i), glm::vec3(0, 0, -1));
}

TEST(PrimitiveMeshBuilder, BadTessellationOrKindIsRejected) {
    // Each call has one count too small, 2 for the sphere and 0 for the capsule, beside an 8.
    EXPECT_THROW(PrimitiveMeshBuilder::sphere(2, 8), std::invalid_argument);
    EXPECT_THROW(PrimitiveMeshBuilder::capsule(8, 0), std::invalid_argument);
    EXPECT_THROW(PrimitiveMeshBuilder::build(static_cast<PrimitiveMesh>(99)), std::invalid_argument);
}

}  // namespace
}  // namespace app
