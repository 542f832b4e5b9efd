/*
 * Draws all boxes with one instanced call over a single shared cube. The constructor does the
 * costly work once: it compiles the program, uploads the cube and the box array, and records both
 * layouts in a vertex array object. draw() then only sets state, clears, uploads the stored matrix
 * and issues the call. A current GL context is needed from construction to destruction.
 */
#include "MinimalBoxRenderer.h"

#include <GL/glew.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "app/render/GlApi.h"
#include "app/render/ShaderSources.h"

namespace {

// A mat4 attribute takes four consecutive locations, one per column, so iModel fills 2 to 5 and
// iColor starts at 6. The version line is missing here because the constructor puts the header in
// front.
const char* const kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
out vec3 vNormal;
flat out vec4 vColor;
void main() {
    vNormal = mat3(iModel) * aNormal;
    vColor = iColor;
    gl_Position = uViewProj * iModel * vec4(aPosition, 1.0);
}
)";

// The 0.25 keeps faces turned away from the light visible. An unrotated top face has a lambert
// term of about 0.86, so its colour is scaled by about 1.11.
const char* const kFragment = R"(
in vec3 vNormal;
flat in vec4 vColor;
out vec4 fragColor;
void main() {
    float lambert = max(dot(normalize(vNormal), normalize(vec3(-0.3, 1.0, -0.5))), 0.0);
    fragColor = vec4(vColor.rgb * (0.25 + lambert), 1.0);
}
)";

GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) throw std::runtime_error("minimal box shader failed to compile");
    return shader;
}

// 36 non-indexed vertices: position and normal of a unit cube.
std::vector<float> cubeVertices() {
    std::vector<float> out;
    const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& f : n) {
        // Finds the one non-zero component of the normal; u and v are the other two axes in cyclic
        // order. For {0, -1, 0} the axis is 1, u is 2, v is 0 and sign is -1, so the face lies at
        // y = -0.5.
        const int axis = f[0] != 0 ? 0 : (f[1] != 0 ? 1 : 2);
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        const float sign = f[axis];
        const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < 6; ++i) {
            // Flip the winding on negative faces so all face outwards, clockwise from outside.
            const auto& c = corners[sign > 0 ? i : 5 - i];
            float p[3];
            p[axis] = 0.5f * sign;
            p[u] = 0.5f * c[0];
            p[v] = 0.5f * c[1];
            out.insert(out.end(), {p[0], p[1], p[2], f[0], f[1], f[2]});
        }
    }
    return out;
}

}  // namespace

MinimalBoxRenderer::MinimalBoxRenderer(const std::vector<Box>& boxes, const float* viewProjection)
    : instances_(static_cast<int>(boxes.size())) {
    // Copies 16 floats, so the caller's array must hold that many but need not outlive this call.
    std::memcpy(viewProjection_, viewProjection, sizeof(viewProjection_));
    program_ = glCreateProgram();
    // The renderer's own header, so the baseline runs on whichever API the renderer does.
    const std::string header = app::ShaderSources::header(app::currentGlApi());
    const GLuint vs = compile(GL_VERTEX_SHADER, (header + kVertex).c_str());
    const GLuint fs = compile(GL_FRAGMENT_SHADER, (header + kFragment).c_str());
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // An attached shader is only marked for deletion, and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    const std::vector<float> cube = cubeVertices();
    glGenBuffers(1, &cubeBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, cubeBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube.size() * sizeof(float)), cube.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));

    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(boxes.size() * sizeof(Box)), boxes.data(),
                 GL_STATIC_DRAW);
    // Splits each 80-byte Box into five vec4 attributes. Steps 0 to 3 are the matrix columns at
    // locations 2 to 5; step 4 is the colour at location 6, byte offset 64. The divisor of 1
    // advances them once per box instead of once per vertex.
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(2 + i);
        glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Box),
                              reinterpret_cast<void*>(i * 4 * sizeof(float)));
        glVertexAttribDivisor(2 + i, 1);
    }
    glBindVertexArray(0);
}

MinimalBoxRenderer::~MinimalBoxRenderer() {
    glDeleteProgram(program_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &cubeBuffer_);
    glDeleteBuffers(1, &instanceBuffer_);
}

void MinimalBoxRenderer::draw(int width, int height) const {
    glViewport(0, 0, width, height);
    // The scissor test and the depth mask also affect glClear, so both are set before the clear
    // below.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    // Matches the clockwise winding from cubeVertices(); with the opposite setting, culling would
    // remove the outer faces.
    glFrontFace(GL_CW);
    glClearColor(0.6f, 0.7f, 0.85f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program_);
    glUniformMatrix4fv(glGetUniformLocation(program_, "uViewProj"), 1, GL_FALSE, viewProjection_);
    glBindVertexArray(vertexArray_);
    // 36 is 6 faces of 6 vertices, the count cubeVertices() produces.
    glDrawArraysInstanced(GL_TRIANGLES, 0, 36, instances_);
    glBindVertexArray(0);
}
