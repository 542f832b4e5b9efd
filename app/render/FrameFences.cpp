#include "app/render/FrameFences.h"

#include <GL/glew.h>

#include <stdexcept>
#include <string>

namespace app {

namespace {
constexpr GLuint64 kWaitStepNs = 100'000'000;  // a lost context must not hang the loop in one call
}

FrameFences::FrameFences(int framesInFlight) {
    if (framesInFlight < 1)
        throw std::invalid_argument("frame fences: at least one frame in flight, got " +
                                    std::to_string(framesInFlight));
    ring_.assign(static_cast<size_t>(framesInFlight), nullptr);
}

FrameFences::~FrameFences() {
    for (GLsync& sync : ring_)
        if (sync != nullptr) glDeleteSync(sync);
}

void FrameFences::waitForSlot() {
    GLsync& oldest = ring_[next_];
    if (oldest == nullptr) return;
    // The flush makes sure the fence reaches the GPU, or the wait could never end.
    GLbitfield flags = GL_SYNC_FLUSH_COMMANDS_BIT;
    for (int tries = 0; tries < 50; ++tries) {
        const GLenum result = glClientWaitSync(oldest, flags, kWaitStepNs);
        if (result != GL_TIMEOUT_EXPIRED) break;  // signalled, or a failed wait that would not end
        flags = 0;
    }
    glDeleteSync(oldest);
    oldest = nullptr;
}

void FrameFences::fenceFrame() {
    GLsync& slot = ring_[next_];
    if (slot != nullptr) waitForSlot();
    slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    next_ = (next_ + 1) % ring_.size();
}

int FrameFences::pending() const {
    int count = 0;
    for (GLsync sync : ring_) {
        if (sync == nullptr) continue;
        GLint status = GL_UNSIGNALED;
        glGetSynciv(sync, GL_SYNC_STATUS, sizeof status, nullptr, &status);
        if (status != GL_SIGNALED) ++count;
    }
    return count;
}

}  // namespace app
