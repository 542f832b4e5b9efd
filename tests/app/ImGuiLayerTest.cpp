/*
 * Draws the ImGui overlay over a rendered scene and checks the pixels, the F3 toggle and the rules
 * for creating and pairing. Each test builds its own layer on the window the suite shares. Events
 * go straight to processEvent, so no real keyboard input is needed.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include "GlTestFixture.h"
#include "app/render/Screenshot.h"
#include "app/ui/ImGuiLayer.h"

namespace app::test {
namespace {

class ImGuiLayerTest : public GlTestFixture {
  protected:
    // The scene is rendered first and the layer drawn after it, so the capture holds the overlay
    // on top.
    PixelImage frameWithOverlay(ImGuiLayer& layer) {
        RenderFrame frame;
        frame.lighting = plainLighting();
        frame.passes.push_back(standardPass());
        renderer().render(frame, kWidth, kHeight);
        layer.setOverlayStats({16.7f, renderer().stats().drawCalls, 42});
        layer.beginFrame();
        layer.endFrame();
        PixelImage image = Screenshot::capture(kWidth, kHeight);
        window().swapBuffers();
        return image;
    }

    static SDL_Event f3() {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_F3;
        return key;
    }
};

TEST_F(ImGuiLayerTest, F3ShowsTheFrameTimeOverlayOverTheScene) {
    ImGuiLayer layer(window());
    EXPECT_EQ(ImGui::GetIO().IniFilename, nullptr);
    // ImGui needs a frame or two to settle its font and window sizes.
    frameWithOverlay(layer);
    const PixelImage hidden = frameWithOverlay(layer);
    // With the overlay hidden, the ImGui frame must issue no draw calls at all.
    EXPECT_EQ(layer.lastDrawCalls(), 0);

    EXPECT_TRUE(layer.processEvent(f3()));
    EXPECT_TRUE(layer.overlayVisible());
    frameWithOverlay(layer);
    const PixelImage shown = frameWithOverlay(layer);
    keepShot(shown, "overlay");
    EXPECT_GT(layer.lastDrawCalls(), 0);
    // The overlay's dark panel sits at the top left, over the sky.
    EXPECT_LT(shown.at(14, 14).b + 40, hidden.at(14, 14).b);
    // The opposite corner must keep the plain sky colour, which shows that the overlay covers only
    // part of the picture.
    EXPECT_TRUE(PixelNear(shown, kWidth - 5, kHeight - 5, plainLighting().skyHorizon));

    layer.processEvent(f3());
    EXPECT_FALSE(layer.overlayVisible());
}

TEST_F(ImGuiLayerTest, OnlyOneLayerAtATimeAndFramesMustPair) {
    ImGuiLayer layer(window());
    // The outer layer is still alive here, which is what makes the second constructor throw.
    EXPECT_THROW(ImGuiLayer{window()}, std::logic_error);
    EXPECT_THROW(layer.endFrame(), std::logic_error);
    layer.beginFrame();
    EXPECT_THROW(layer.beginFrame(), std::logic_error);
    // The rejected second beginFrame must leave the first frame open, so this endFrame still has
    // its partner and does not throw.
    layer.endFrame();
}

}  // namespace
}  // namespace app::test
