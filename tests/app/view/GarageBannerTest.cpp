/*
 * Runs the PlayerSelection scene in a window with a simulated ad banner on top and checks that the
 * controls below it can be seen and clicked. SetUp brings the scene, the window and the banner up
 * in that order, and time passes only through frames(), so each request needs a few frames before
 * its result is checked. One test compares rectangles and samples pixels of a captured frame, the
 * other sends a click through SDL's queue. UI rectangles count y from the bottom, the banner and
 * the mouse from the top, and windowRect() converts between them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/view/GameWindow.h"
#include "game/GameTypes.h"
#include "game/ads/AdsManager.h"
#include "platform/ads/AdSdk.h"
#include "platform/bootstrap/Bootstrap.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTesting.h"
#include "tests/app/view/SdlEvents.h"

namespace app::test {
namespace {

// The shipped garage with the top banner showing, as a player meets it after the main menu.
class GarageBannerTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the banner
    // and the window without checking for them again.
    void SetUp() override {
        game::RegisterGameTypes();
        engine::EngineOptions options;
        options.contentRoot = IRONSHIFT_CONTENT_DIR;
        engine_ = std::make_unique<engine::Engine>(options);
        engine::Bootstrap(*engine_);
        engine::AdSimulation ads;
        // Without simulated waiting times, the few frames run below are enough for the banner to
        // arrive.
        ads.initSeconds = 0;
        ads.loadSeconds = 0;
        engine_->system<engine::AdSdk>().configure(ads);
        std::string error;
        ASSERT_TRUE(engine_->system<engine::SceneManager>().loadNow("PlayerSelection", error)) << error;
        WindowConfig config;
        config.width = 1280;
        config.height = 720;
        config.vsync = false;
        window_ = std::make_unique<GameWindow>(*engine_, config, AudioDeviceConfig{.enabled = false});
        game::AdsManager::EnsureInstance();
        frames(2);
        engine_->system<engine::AdSdk>().acceptPrivacyDialog();
        frames(3);
        ASSERT_NE(game::AdsManager::Instance(), nullptr);
        game::AdsManager::Instance()->ShowBanner();
        frames(2);
        ASSERT_EQ(engine_->system<engine::AdSdk>().banners().size(), 1u);
        ASSERT_TRUE(banner().isVisible());
    }
    void TearDown() override {
        // The window was built on a reference to the engine, so it has to go first.
        window_.reset();
        engine_.reset();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) window_->frame(1.0 / 60.0);
    }
    // Needs at least one banner, since front() of an empty list is undefined; SetUp has asserted
    // that there is exactly one.
    engine::BannerView& banner() { return *engine_->system<engine::AdSdk>().banners().front(); }
    // The element's rectangle in window pixels, y down, as the banner counts.
    engine::Rect windowRect(const char* path) {
        engine::GameObject* object = engine::UiTesting::find(*engine_, path);
        // ASSERT_NE cannot be used in a function that returns a value, so a missing element is
        // reported here and an empty rectangle goes back.
        EXPECT_NE(object, nullptr) << path;
        if (object == nullptr) return {};
        const engine::Rect r = engine::RectTransform::of(*object).screenRect();
        // The flipped top is the height minus the old upper edge: on a 720 high screen an element
        // from y 640 to 700 comes out at y 20, still 60 high.
        return {r.x, static_cast<float>(engine::Screen::height()) - r.yMax(), r.width, r.height};
    }
    void pushMouseButton(Uint32 type, int x, int y) {
        test::pushMouseButton(window_->window().sdlWindow(), type, x, y);
    }

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<GameWindow> window_;
};

// The cash, the title and BACK sit below the banner at every window size, and BACK is seen in
// its own red where the player would click it.
TEST_F(GarageBannerTest, TheTopOfTheGarageStaysClearOfTheBannerAtEveryWindowSize) {
    struct Size {
        int width, height;
    };
    // One window goes through all the sizes, so the layout has to follow a resize and not only
    // start out right.
    for (const Size size : {Size{1280, 720}, Size{960, 540}, Size{800, 600}, Size{640, 360}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        window_->window().setSize(size.width, size.height);
        frames(3);
        const DrawableSize drawable = window_->window().drawableSize();
        // The checks below mix window sizes with drawable pixels, which works only while the two
        // are equal.
        ASSERT_EQ(drawable.width, size.width);
        const engine::AdRect strip = banner().rect();
        EXPECT_EQ(strip.y, 0);
        EXPECT_GT(strip.height, 0);
        for (const char* path : {"Canvas/CashBar", "Canvas/Title", "Canvas/Back"}) {
            const engine::Rect r = windowRect(path);
            // Half a pixel is allowed for fractional layout: below a strip 50 high, a top edge at
            // 49.5 still passes.
            EXPECT_GE(r.y, static_cast<float>(strip.y + strip.height) - 0.5f) << path << " under the banner";
            EXPECT_LE(r.yMax(), static_cast<float>(size.height)) << path;
        }
        // The capture is asked for first and filled by the frame that follows.
        window_->captureNextFrame();
        frames(1);
        const PixelImage& shot = window_->lastCapture();
        ASSERT_EQ(shot.width(), size.width);
        const engine::Rect back = windowRect("Canvas/Back");
        // Between the centre and the edge: clear of the label's letters.
        const Rgba8 p = shot.at(static_cast<int>(back.x + back.width * 0.12f),
                                static_cast<int>(back.y + back.height * 0.5f));
        // White would pass the red check alone, so green and blue must be low as well.
        EXPECT_GT(p.r, 150) << "BACK's red, not the banner's white";
        EXPECT_LT(p.g, 120);
        EXPECT_LT(p.b, 120);
        // Beside the banner's centred caption, clear of its letters.
        const Rgba8 ad = shot.at(strip.x + strip.width * 3 / 10, strip.y + strip.height / 2);
        // Green tells the light banner from a red button, which would stay low in that channel.
        EXPECT_GT(ad.g, 200) << "the banner is drawn over its own strip";
    }
}

TEST_F(GarageBannerTest, AClickOnBackGoesBackAndOpensNoAd) {
    const engine::Rect back = windowRect("Canvas/Back");
    const int x = static_cast<int>(back.x + back.width * 0.5f);
    const int y = static_cast<int>(back.y + back.height * 0.3f);  // its upper part, where a banner would be
    pushMouseButton(SDL_MOUSEBUTTONDOWN, x, y);
    // Press and release fall in separate frames, as they do with a real click.
    frames(1);
    pushMouseButton(SDL_MOUSEBUTTONUP, x, y);
    frames(2);
    engine::GameObject* cover = engine::UiTesting::find(*engine_, "Canvas/LoadingImage");
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->activeInHierarchy()) << "BACK took the click: the loading cover is up";
    // The whole debug log is searched, so an ad opened at any moment since the engine started
    // fails the test.
    for (const std::string& line : engine_->log().debugLines())
        EXPECT_EQ(line.find("OnBannerAdOpenedEvent"), std::string::npos) << line;
}

}  // namespace
}  // namespace app::test
