#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/render/PixelImage.h"
#include "app/render/RenderFrame.h"
#include "app/render/Renderer.h"
#include "app/window/Window.h"

namespace app::test {

// One small window and renderer shared by a test suite. With no display the window renders
// offscreen, so these tests need no X server; they skip only when a window cannot be made and
// neither a display nor xvfb-run exists.
class GlTestFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static Window& window() { return *window_; }
    static Renderer& renderer() { return *renderer_; }

    // A camera at (0, 0, -5) looking down +z with a 60 degree vertical field of view.
    static CameraPass standardPass(int width = kWidth, int height = kHeight);
    // Plain lighting: light travelling +z (from behind the camera), no fog, no sun disc, no clouds.
    static Lighting plainLighting();
    // Renders the frame at the window's drawable size and reads it back.
    PixelImage renderAndCapture(const RenderFrame& frame);
    // Writes the image to $IRONSHIFT_TEST_SHOTS/<name>.png when that variable is set.
    static void keepShot(const PixelImage& image, const std::string& name);

  private:
    static std::unique_ptr<Window> window_;
    static std::unique_ptr<Renderer> renderer_;
    static std::string setupError_;
};

// IRONSHIFT_TEST_GLES=1 opens the suite's windows on an OpenGL ES 3.0 context, so the same tests
// check the ES path.
bool testOnGles();

// Pixel colour close to the expected 0..1 colour, within `tolerance` of 255.
::testing::AssertionResult PixelNear(const PixelImage& image, int x, int y, const engine::Color& expected,
                                     int tolerance = 3);
engine::Color mix(const engine::Color& a, const engine::Color& b, float t);

}  // namespace app::test
