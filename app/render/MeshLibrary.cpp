/*
 * Builds the built-in meshes once on the GPU, then draws batches of instances of them. The
 * constructor runs upload for the whole range of kinds; a vertex array there records the layout of
 * a fixed vertex buffer, an index buffer and a refillable instance buffer. drawInstanced replaces
 * the instance data and issues one indexed draw. Vertex shaders used with it must read locations 0
 * and 1 per vertex and 2 to 7 per instance.
 */
#include "app/render/MeshLibrary.h"

#include <GL/glew.h>

#include <cstddef>

#include "app/render/PrimitiveMeshBuilder.h"

namespace app {
namespace {

// glVertexAttribPointer captures whatever is bound to GL_ARRAY_BUFFER, so the mesh's vertex array
// and vertex buffer must both be bound first.
void vertexAttributes() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
}

void instanceAttribute(GLuint location, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(offset));
    // Divisor 1 steps the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(location, 1);
}

void instanceAttributes() {
    // A mat4 attribute takes four consecutive locations, one per column: column 2 goes to location
    // 4, 32 bytes into the matrix.
    for (GLuint column = 0; column < 4; ++column) {
        instanceAttribute(2 + column, offsetof(InstanceData, model) + column * 4 * sizeof(float));
    }
    instanceAttribute(6, offsetof(InstanceData, color));
    instanceAttribute(7, offsetof(InstanceData, emission));
}

}  // namespace

MeshLibrary::MeshLibrary() {
    // Relies on the enumerators running from 0 without gaps up to kPrimitiveMeshCount.
    for (int i = 0; i < kPrimitiveMeshCount; ++i) {
        meshes_[static_cast<std::size_t>(i)] = upload(static_cast<PrimitiveMesh>(i));
    }
}

MeshLibrary::~MeshLibrary() {
    for (GpuMesh& mesh : meshes_) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
        glDeleteBuffers(1, &mesh.instanceBuffer);
    }
}

MeshLibrary::GpuMesh MeshLibrary::upload(PrimitiveMesh kind) {
    const MeshData data = PrimitiveMeshBuilder::build(kind);
    GpuMesh mesh;
    mesh.indexCount = static_cast<int>(data.indices.size());
    glGenVertexArrays(1, &mesh.vertexArray);
    glBindVertexArray(mesh.vertexArray);

    glGenBuffers(1, &mesh.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    vertexAttributes();

    glGenBuffers(1, &mesh.indexBuffer);
    // This binding is stored in the vertex array, so the index buffer must stay bound until the
    // vertex array is released.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);

    glGenBuffers(1, &mesh.instanceBuffer);
    // The buffer has no storage yet; the attribute setup records its name and offsets, which stay
    // valid each time drawInstanced re-specifies the store.
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
    instanceAttributes();

    glBindVertexArray(0);
    return mesh;
}

void MeshLibrary::drawInstanced(PrimitiveMesh kind, const InstanceData* instances, int count) {
    if (count <= 0) {
        return;
    }
    const GpuMesh& mesh = meshes_[static_cast<std::size_t>(meshIndex(kind))];
    glBindVertexArray(mesh.vertexArray);
    // The vertex array does not restore the GL_ARRAY_BUFFER binding, so without this the upload
    // would go to whichever buffer was bound last.
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
    // Re-specifying the whole store lets the driver hand out fresh memory instead of
    // waiting for last frame's draw to finish reading.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(InstanceData)), instances,
                 GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
    glBindVertexArray(0);
}

}  // namespace app
