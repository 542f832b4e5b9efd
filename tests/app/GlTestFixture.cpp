/*
 * Opens one window and renderer for a whole test suite, renders and reads back frames for its
 * tests, and compares pixels with expected colours. googletest runs SetUpTestSuite once before the
 * suite's first test, and an exception there is kept as text instead of escaping. SetUp then runs
 * before each test and turns that stored failure into a skip or a failure. Tests build a frame
 * from standardPass and plainLighting, pass it to renderAndCapture, and check the image with
 * PixelNear.
 */
#include "GlTestFixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/render/Screenshot.h"

namespace app::test {

// Shared by all tests of the running suite. A null window_ is the sign that setup failed, and
// setupError_ then holds the reason.
std::unique_ptr<Window> GlTestFixture::window_;
std::unique_ptr<Renderer> GlTestFixture::renderer_;
std::string GlTestFixture::setupError_;

namespace {

bool onPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::string rest = path;
    // The bound is <= so that an empty PATH still gets one pass, with an empty entry that resolves
    // to the current directory. For "/bin:/usr" the ends are 4 and 9; start then becomes 10, past
    // the size of 9, and the loop stops.
    for (std::size_t start = 0; start <= rest.size();) {
        const std::size_t end = std::min(rest.find(':', start), rest.size());
        if (std::filesystem::exists(std::filesystem::path(rest.substr(start, end - start)) / program)) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

bool anyDisplayPossible() {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as no display.
    return (display != nullptr && display[0] != '\0') || onPath("xvfb-run");
}

// Clamps before scaling, so out-of-range colours saturate at 0 or 255. Halves round away from
// zero: 0.5 gives 127.5, then 128.
int channel(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

void GlTestFixture::SetUpTestSuite() {
    try {
        WindowConfig config;
        config.width = kWidth;
        config.height = kHeight;
        config.vsync = false;
        config.gles = testOnGles();
        window_ = std::make_unique<Window>(config);
        renderer_ = std::make_unique<Renderer>();
    } catch (const std::exception& error) {
        setupError_ = error.what();
        // If the Renderer constructor threw, window_ is already set. Clearing it here keeps the
        // rule that SetUp relies on: both objects exist, or neither does.
        renderer_.reset();
        window_.reset();
    }
}

void GlTestFixture::TearDownTestSuite() {
    // Reverse order of creation, so the renderer is destroyed while its window still exists.
    renderer_.reset();
    window_.reset();
}

void GlTestFixture::SetUp() {
    if (window_ != nullptr) {
        return;
    }
    if (!anyDisplayPossible()) {
        GTEST_SKIP() << "no display and no xvfb-run: cannot open a GL window (" << setupError_ << ")";
    }
    // A display or xvfb-run is there, so the missing window is a real failure and must not be
    // hidden as a skip.
    FAIL() << "cannot open the GL test window: " << setupError_;
}

bool testOnGles() {
    const char* value = std::getenv("IRONSHIFT_TEST_GLES");
    return value != nullptr && std::string(value) == "1";
}

CameraPass GlTestFixture::standardPass(int width, int height) {
    CameraPass pass;
    pass.camera.position = {0.0f, 0.0f, -5.0f};
    pass.camera.view = engine::Matrix4x4::View(pass.camera.position, engine::Quaternion::identity());
    pass.camera.projection = engine::Matrix4x4::Perspective(
        60.0f, static_cast<float>(width) / static_cast<float>(height), 0.3f, 1000.0f);
    return pass;
}

Lighting GlTestFixture::plainLighting() {
    Lighting lighting;
    lighting.direction = {0.0f, 0.0f, 1.0f};
    lighting.color = {0.5f, 0.5f, 0.5f, 1.0f};
    lighting.ambient = {0.1f, 0.1f, 0.1f, 1.0f};
    lighting.skyTop = {0.1f, 0.3f, 0.9f, 1.0f};
    lighting.skyHorizon = {0.9f, 0.8f, 0.6f, 1.0f};
    lighting.fogStart = 0.0f;
    lighting.fogEnd = 0.0f;
    lighting.cloudCover = 0.0f;
    lighting.sunInSky = false;
    return lighting;
}

PixelImage GlTestFixture::renderAndCapture(const RenderFrame& frame) {
    const DrawableSize size = window_->drawableSize();
    renderer_->render(frame, size.width, size.height);
    // Captured before the swap, because a swap leaves the back buffer's contents undefined.
    PixelImage image = Screenshot::capture(size.width, size.height);
    window_->swapBuffers();
    return image;
}

void GlTestFixture::keepShot(const PixelImage& image, const std::string& name) {
    const char* directory = std::getenv("IRONSHIFT_TEST_SHOTS");
    if (directory != nullptr && directory[0] != '\0') {
        std::filesystem::create_directories(directory);
        Screenshot::writePng(image, (std::filesystem::path(directory) / (name + ".png")).string());
    }
}

engine::Color mix(const engine::Color& a, const engine::Color& b, float t) {
    return engine::Color::LerpUnclamped(a, b, t);
}

::testing::AssertionResult PixelNear(const PixelImage& image, int x, int y, const engine::Color& expected,
                                     int tolerance) {
    const Rgba8 p = image.at(x, y);
    // Only red, green and blue are compared; alpha is ignored.
    const int want[3] = {channel(expected.r), channel(expected.g), channel(expected.b)};
    const int got[3] = {p.r, p.g, p.b};
    for (int i = 0; i < 3; ++i) {
        // A difference equal to the tolerance passes: 0.5 with a tolerance of 3 accepts 125 to
        // 131.
        if (std::abs(want[i] - got[i]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") is " << got[0] << "," << got[1] << "," << got[2]
                   << ", expected " << want[0] << "," << want[1] << "," << want[2] << " within " << tolerance;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace app::test
