/*
 * Checks how a window picks its SDL video driver, follows its size, hands drawing back to its own
 * framebuffer and turns SDL events into state. The driver choice is tested as a plain function of
 * its inputs, then against the real environment. The fixture tests share the window behind
 * window(), so those that resize it or raise a quit request put it back before they end. Events
 * are pushed or provoked first and take effect only once pumpEvents runs.
 */
#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include "GlTestFixture.h"
#include "app/render/Screenshot.h"

namespace app::test {
namespace {

TEST(WindowDriverChoice, OffscreenOnlyWhenNothingCanShowAWindow) {
    struct Case {
        bool force;
        const char* requested;
        const char* x11;
        const char* wayland;
        const char* expected;
    };
    // An empty result leaves the choice of driver alone. An empty display variable counts the same
    // as an unset one, a driver asked for by name is kept even with no display, and force wins
    // over both.
    const Case cases[] = {
        {false, nullptr, ":99", nullptr, ""},
        {false, nullptr, nullptr, "wayland-0", ""},
        {false, nullptr, nullptr, nullptr, "offscreen"},
        {false, nullptr, "", "", "offscreen"},
        {false, "x11", nullptr, nullptr, ""},
        {true, "x11", ":0", nullptr, "offscreen"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Window::chooseVideoDriver(c.force, c.requested, c.x11, c.wayland), c.expected)
            << "force " << c.force << " requested " << (c.requested ? c.requested : "-") << " DISPLAY "
            << (c.x11 ? c.x11 : "-");
    }
}

TEST(WindowDriverChoice, AWindowAfterAnOffscreenOneShowsWhereItCan) {
    WindowConfig config;
    config.width = 64;
    config.height = 48;
    config.vsync = false;
    config.offscreen = true;
    { EXPECT_TRUE(Window(config).isOffscreen()); }
    // The offscreen window is already destroyed here, so the next one has to make its own choice
    // instead of inheriting the earlier driver.
    config.offscreen = false;
    // The expectation comes from the same environment variables, so the test holds on a desktop as
    // well as on a machine with no display.
    const bool canShow = Window::chooseVideoDriver(false, SDL_getenv("SDL_VIDEODRIVER"),
                                                   SDL_getenv("DISPLAY"), SDL_getenv("WAYLAND_DISPLAY"))
                             .empty();
    EXPECT_EQ(Window(config).isOffscreen(), !canShow);
}

class WindowTest : public GlTestFixture {
  protected:
    // Gives the window system time to deliver late events: 50 ms becomes five rounds of pumping
    // and a 10 ms wait. The empty handler means only the window's own handling runs.
    static void pumpFor(int milliseconds) {
        for (int elapsed = 0; elapsed < milliseconds; elapsed += 10) {
            window().pumpEvents({});
            SDL_Delay(10);
        }
    }
};

TEST_F(WindowTest, ResizeChangesTheDrawableSizeAndTheRenderedArea) {
    EXPECT_EQ(window().drawableSize().width, kWidth);
    EXPECT_EQ(window().drawableSize().height, kHeight);
    int resizedEvents = 0;
    window().setSize(400, 300);
    // The size change may arrive late, so this polls for up to 20 rounds of 10 ms and stops at the
    // first round that brings it.
    for (int i = 0; i < 20 && resizedEvents == 0; ++i) {
        window().pumpEvents([&](const SDL_Event& e) {
            // The comparison adds 0 or 1, so other events passing through the handler leave the
            // count alone.
            resizedEvents += e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
        });
        SDL_Delay(10);
    }
    EXPECT_EQ(resizedEvents, 1) << "the size change reaches the event handler";
    const DrawableSize size = window().drawableSize();
    EXPECT_EQ(size.width, 400);
    EXPECT_EQ(size.height, 300);

    RenderFrame frame;
    frame.lighting = plainLighting();
    frame.passes.push_back(standardPass(size.width, size.height));
    // An X drawable takes its new size at the next swap, so the first frame may still be small.
    renderAndCapture(frame);
    const PixelImage image = renderAndCapture(frame);
    EXPECT_EQ(image.width(), 400);
    // (399, 299) is the last pixel of the new size, so it can only show sky if the drawing reaches
    // the far corner.
    EXPECT_TRUE(PixelNear(image, 399, 299, frame.lighting.skyHorizon)) << "sky fills the grown window";

    window().setSize(kWidth, kHeight);
    pumpFor(50);
    EXPECT_EQ(window().drawableSize().width, kWidth);
}

TEST_F(WindowTest, BindFramebufferReturnsDrawingToTheWindowsPicture) {
    GLuint texture = 0;
    GLuint elsewhere = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &elsewhere);
    // Leaves a 4 by 4 texture bound as the draw target, as an offscreen pass might. Without the
    // bindFramebuffer call below, the frame would be aimed at this texture.
    glBindFramebuffer(GL_FRAMEBUFFER, elsewhere);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);

    window().bindFramebuffer();
    RenderFrame frame;
    frame.lighting = plainLighting();
    frame.passes.push_back(standardPass());
    const PixelImage image = renderAndCapture(frame);
    EXPECT_TRUE(PixelNear(image, kWidth - 1, kHeight - 1, frame.lighting.skyHorizon));
    // Deleting a framebuffer that is bound resets the binding to 0, so the window's own one is
    // bound again afterwards for whatever draws next.
    glDeleteFramebuffers(1, &elsewhere);
    glDeleteTextures(1, &texture);
    window().bindFramebuffer();
}

TEST_F(WindowTest, RejectsNonPositiveSizes) {
    EXPECT_THROW(window().setSize(0, 100), std::invalid_argument);
    WindowConfig config;
    config.height = -1;
    EXPECT_THROW(Window{config}, std::invalid_argument);
}

TEST_F(WindowTest, F11TogglesFullscreenAndEventsStillReachTheHandler) {
    auto pressF11 = [] {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_F11;
        // Only queues the key press; the toggle happens in the pumpEvents call that follows.
        SDL_PushEvent(&key);
    };
    int keys = 0;
    auto countKeys = [&](const SDL_Event& e) { keys += e.type == SDL_KEYDOWN; };
    pressF11();
    window().pumpEvents(countKeys);
    EXPECT_TRUE(window().isFullscreen());
    pressF11();
    window().pumpEvents(countKeys);
    EXPECT_FALSE(window().isFullscreen());
    // Both presses are counted, so the window acts on F11 without swallowing it.
    EXPECT_EQ(keys, 2);
    window().setSize(kWidth, kHeight);
    pumpFor(50);
}

TEST_F(WindowTest, QuitEventIsNoted) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window().pumpEvents({});
    EXPECT_TRUE(window().quitRequested());
    // The request stays set until it is cleared, and would otherwise still be seen by later users
    // of the same window.
    window().clearQuitRequest();
    EXPECT_FALSE(window().quitRequested());
}

}  // namespace
}  // namespace app::test
