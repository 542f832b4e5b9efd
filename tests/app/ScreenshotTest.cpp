/*
 * Renders a frame through the GL fixture, saves the captured image as a PNG and reads it back with
 * stb_image, comparing chosen pixels with the capture. The captured image is the reference
 * throughout, so a mismatch points at writing or row order, while one extra check on the raised
 * cube ties the image itself to what was drawn. The remaining tests cover refusals: a path that
 * cannot be written, empty sizes and pixels outside an image.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "GlTestFixture.h"
#include "app/render/Screenshot.h"

namespace app::test {
namespace {

class ScreenshotTest : public GlTestFixture {};

TEST_F(ScreenshotTest, PngHoldsTheFrameTopRowFirst) {
    RenderFrame frame;
    frame.lighting = plainLighting();
    frame.passes.push_back(standardPass());
    // A glowing cube high in the picture tells top from bottom.
    DrawItem cube;
    cube.model = engine::Matrix4x4::TRS({0, 2, 0}, engine::Quaternion::identity(), {1, 1, 1});
    cube.color = engine::Color::black();
    // Black base colour with pure red emission, so the red channel of the cube can be tested for
    // exactly 255.
    cube.emission = {1.0f, 0.0f, 0.0f, 1.0f};
    frame.passes[0].items.push_back(cube);
    const PixelImage image = renderAndCapture(frame);

    const auto path = std::filesystem::path(testing::TempDir()) / "ironshift_screenshot_test.png";
    Screenshot::writePng(image, path.string());
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb_image deliver four bytes per pixel, while channels still reports what
    // the file holds. A count of 3 therefore shows that the PNG was saved without alpha.
    stbi_uc* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    EXPECT_EQ(channels, 3);
    for (int y : {10, kHeight / 2 - 60, kHeight / 2, kHeight - 10}) {
        for (int x : {5, kWidth / 2}) {
            // Rows are tightly packed from the top, so pixel (5, 10) starts at byte (10 * width +
            // 5) * 4.
            const stbi_uc* p = pixels + (y * width + x) * 4;
            const Rgba8 want = image.at(x, y);
            EXPECT_EQ((int)p[0], (int)want.r) << x << "," << y;
            EXPECT_EQ((int)p[1], (int)want.g) << x << "," << y;
            EXPECT_EQ((int)p[2], (int)want.b) << x << "," << y;
        }
    }
    EXPECT_EQ(image.at(kWidth / 2, kHeight / 2 - 60).r, 255) << "the raised cube is in the upper half";
    stbi_image_free(pixels);
    std::filesystem::remove(path);
}

TEST_F(ScreenshotTest, UnwritablePathIsAnErrorNamingThePath) {
    const PixelImage image(4, 4);
    try {
        Screenshot::writePng(image, "/nonexistent-dir/shot.png");
        FAIL() << "expected std::runtime_error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "screenshot: cannot write PNG '/nonexistent-dir/shot.png'");
    }
    // Bad input is split by exception type: an image without pixels fails as a write error, a zero
    // capture size as an invalid argument.
    EXPECT_THROW(Screenshot::writePng(PixelImage{}, "/tmp/empty.png"), std::runtime_error);
    EXPECT_THROW(Screenshot::capture(0, 10), std::invalid_argument);
}

TEST(ImageTest, PixelsOutsideTheImageAreRejected) {
    PixelImage image(3, 2);
    // (2, 1) is the last pixel of a 3 by 2 image; x = 3 below is the first column outside it.
    image.set(2, 1, {1, 2, 3, 4});
    EXPECT_EQ(image.at(2, 1).b, 3);
    EXPECT_THROW(image.at(3, 0), std::out_of_range);
    EXPECT_THROW(image.at(0, -1), std::out_of_range);
    EXPECT_THROW(PixelImage(-1, 2), std::invalid_argument);
}

}  // namespace
}  // namespace app::test
