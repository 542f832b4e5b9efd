/*
 * Builds a framebuffer object from two renderbuffers, RGBA8 colour and packed 24-bit depth with
 * 8-bit stencil, and keeps both at one size. The constructor and resize() share allocate(), which
 * reads width_ and height_, so these must be stored before it runs. The GL names are made once,
 * and a size change replaces only the storage behind them. Both paths leave the target bound for
 * drawing.
 */
#include "app/window/OffscreenTarget.h"

#include <GL/glew.h>

#include <stdexcept>
#include <string>

namespace app {

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depthStencil_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    allocate();
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // A destructor does not run for an object whose constructor throws, so the three names are
        // released here.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colour_);
        glDeleteRenderbuffers(1, &depthStencil_);
        throw std::runtime_error("window: offscreen framebuffer incomplete (status " +
                                 std::to_string(status) + ")");
    }
}

OffscreenTarget::~OffscreenTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depthStencil_);
}

void OffscreenTarget::allocate() {
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

void OffscreenTarget::resize(int width, int height) {
    // A zero or negative size keeps the old storage, and the target is still bound below.
    if (width > 0 && height > 0 && (width != width_ || height != height_)) {
        width_ = width;
        height_ = height;
        allocate();
    }
    bind();
}

void OffscreenTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

}  // namespace app
