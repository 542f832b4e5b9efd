#include <GL/glew.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "GlTestFixture.h"
#include "app/render/FrameFences.h"

namespace app::test {
namespace {

class FrameFencesTest : public GlTestFixture {};

TEST_F(FrameFencesTest, NoMoreThanTheRingsFramesStayQueued) {
    for (int depth : {1, 2, 3}) {
        FrameFences fences(depth);
        for (int frame = 0; frame < 12; ++frame) {
            fences.waitForSlot();
            // Once the ring is full, the wait has retired the oldest frame before the next is drawn.
            if (frame >= depth) {
                EXPECT_LE(fences.pending(), depth - 1) << "depth " << depth << " frame " << frame;
            }
            window().bindFramebuffer();
            glClearColor(0.1f * static_cast<float>(frame % 10), 0.2f, 0.3f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            window().swapBuffers();
            fences.fenceFrame();
            EXPECT_LE(fences.pending(), depth);
        }
        // Fencing without waiting first still keeps the ring's bound.
        for (int frame = 0; frame < depth + 2; ++frame) fences.fenceFrame();
        EXPECT_LE(fences.pending(), depth);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "depth " << depth;
    }
}

TEST(FrameFences, RefusesAnEmptyRing) { EXPECT_THROW(FrameFences(0), std::invalid_argument); }

}  // namespace
}  // namespace app::test
