#include "app/render/ShadowMap.h"

#include <GL/glew.h>

#include <cmath>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

namespace app {

ShadowMap::ShadowMap() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kSize, kSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    // Linear compare filtering gives each lookup a 2x2 blend of tests for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    // The window may draw into a framebuffer of its own (offscreen), so that binding is restored.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &texture_);
        throw std::runtime_error("shadow map: depth framebuffer incomplete");
    }
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

ShadowMap::Fit ShadowMap::fit(const CameraView& camera, engine::Vector3 lightDirection, float distance) {
    const glm::mat4 view = glm::make_mat4(camera.view.data());
    // The camera looks down +z of its own space.
    const glm::vec3 forward = glm::normalize(glm::vec3(glm::inverse(view) * glm::vec4(0, 0, 1, 0)));
    const glm::vec3 eye(camera.position.x, camera.position.y, camera.position.z);
    // The square moves in steps of kStepTexels (below), so a walking or turning camera keeps one map
    // for a while and only what moves is redrawn; the extra sixteenth keeps the ground ahead inside
    // it between steps.
    constexpr float kStepTexels = 64.0f;
    const float radius = distance * 0.6f * (1.0f + kStepTexels / static_cast<float>(kSize));
    const glm::vec3 centre = eye + forward * (distance * 0.4f);

    glm::vec3 travel(lightDirection.x, lightDirection.y, lightDirection.z);
    travel = glm::length(travel) > 1e-6f ? glm::normalize(travel) : glm::vec3(0, -1, 0);
    const glm::vec3 up = std::fabs(travel.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), travel, up);

    const float texel = 2.0f * radius / static_cast<float>(kSize);
    const float step = texel * kStepTexels;  // whole texels, so edges do not shimmer as it moves
    glm::vec3 c = glm::vec3(lightView * glm::vec4(centre, 1.0f));
    c = glm::round(c / step) * step;
    // Casters up to a tall tower's height behind the covered ground still land in the map.
    const float depth = radius + 200.0f;
    const glm::mat4 projection = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                            -c.z - depth, -c.z + radius + step);

    Fit result;
    std::memcpy(result.lightViewProjection, glm::value_ptr(projection * lightView), sizeof(float) * 16);
    result.texelWorld = texel;
    return result;
}

void ShadowMap::begin(const ShadowMap* startFrom, const PixelRect* region) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    previousFramebuffer_ = static_cast<unsigned int>(previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kSize, kSize);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (startFrom == nullptr) {
        glClear(GL_DEPTH_BUFFER_BIT);
        return;
    }
    const PixelRect all{0, 0, kSize, kSize};
    const PixelRect& r = region != nullptr ? *region : all;
    if (r.empty()) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, startFrom->framebuffer_);
    glBlitFramebuffer(r.x, r.y, r.x + r.width, r.y + r.height, r.x, r.y, r.x + r.width, r.y + r.height,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
}

void ShadowMap::end() const { glBindFramebuffer(GL_FRAMEBUFFER, previousFramebuffer_); }

}  // namespace app
