#include "app/ui/UiFonts.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GlTestFixture.h"
#include "app/render/Screenshot.h"
#include "app/ui/ImGuiLayer.h"
#include "app/view/OverlayCanvas.h"

namespace app::test {
namespace {

using engine::Color;

// White text on black, from the top-left corner of the window, read back.
class UiFontsTest : public GlTestFixture {
  protected:
    PixelImage drawText(ImGuiLayer& layer, const std::vector<engine::TextRun>& runs, float points) {
        PixelImage image(1, 1);
        // The first frame builds the atlas texture; only the second is read.
        for (int frame = 0; frame < 2; ++frame) {
            RenderFrame scene;
            scene.lighting = plainLighting();
            scene.passes.push_back(standardPass());
            renderer().render(scene, kWidth, kHeight);
            layer.beginFrame();
            OverlayCanvas canvas(*ImGui::GetBackgroundDrawList(), kWidth, kHeight, {1.0f, 1.0f});
            canvas.fillRect({0, 0, float(kWidth), float(kHeight)}, Color::black());
            canvas.text(runs, {8, 8, float(kWidth - 16), float(kHeight - 16)}, engine::TextAnchor::UpperLeft,
                        points);
            layer.endFrame();
            image = Screenshot::capture(kWidth, kHeight);
            window().swapBuffers();
        }
        return image;
    }

    static int grey(const PixelImage& image, int x, int y) { return image.at(x, y).g; }

    struct Ink {
        int top = -1, bottom = -1;  // rows holding ink, inclusive
    };
    static Ink inkRows(const PixelImage& image) {
        Ink ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (grey(image, x, y) > 128) {
                    if (ink.top < 0) ink.top = y;
                    ink.bottom = y;
                    break;
                }
        return ink;
    }

    // Along one row: the widest run of full ink, the most half-tone pixels met between background
    // and ink on any one edge, and the steepest change from one pixel to the next against the
    // brightest pixel.
    struct Row {
        int solidWidth = 0;
        int widestEdge = 0;
        float steepest = 0.0f;
    };
    static Row scanRow(const PixelImage& image, int y) {
        Row row;
        int solid = 0;
        int edge = 0;
        int peak = 1;
        int step = 0;
        for (int x = 0; x < image.width(); ++x) {
            const int v = grey(image, x, y);
            peak = std::max(peak, v);
            if (x > 0) step = std::max(step, std::abs(v - grey(image, x - 1, y)));
            if (v >= 230) {
                solid += 1;
                row.solidWidth = std::max(row.solidWidth, solid);
            } else {
                solid = 0;
            }
            if (v > 25 && v < 230) {
                edge += 1;
                row.widestEdge = std::max(row.widestEdge, edge);
            } else {
                edge = 0;
            }
        }
        row.steepest = static_cast<float>(step) / static_cast<float>(peak);
        return row;
    }
};

TEST_F(UiFontsTest, TheTypefaceDrawsCrispStemsAtEverySize) {
    ImGuiLayer layer(window());
    ASSERT_TRUE(layer.fontProblem().empty()) << layer.fontProblem();
    ASSERT_TRUE(UiFonts::hasTypeface());
    // Between the baked sizes, above the largest and below the smallest.
    for (const float size : {12.0f, 20.0f, 30.0f, 56.0f, 110.0f, 150.0f}) {
        SCOPED_TRACE(testing::Message() << "size " << size);
        const PixelImage image = drawText(layer, {{"IH", Color::white()}}, size);
        keepShot(image, "font_" + std::to_string(static_cast<int>(size)));
        const Ink ink = inkRows(image);
        ASSERT_GE(ink.top, 0) << "no text drawn";
        // The face's capitals stand 0.63 of its pixel size (ascent to descent).
        const float capHeight = static_cast<float>(ink.bottom - ink.top + 1);
        EXPECT_NEAR(capHeight, size * 0.63f, std::max(2.0f, size * 0.06f));
        const Row middle = scanRow(image, (ink.top + ink.bottom) / 2);
        // A glyph blown up from a small bitmap smears its edge over many pixels; a typeface
        // rasterised near its size keeps it within about one, and steps up to its ink at once.
        EXPECT_GE(middle.steepest, 0.45f);
        if (size >= 30.0f) {
            EXPECT_LE(middle.widestEdge, size > 100.0f ? 3 : 2);
            EXPECT_GE(middle.solidWidth, static_cast<int>(size * 0.07f)) << "stems are solid";
        }
    }
}

TEST_F(UiFontsTest, BoldRunsUseTheBoldFaceWithThickerStems) {
    ImGuiLayer layer(window());
    ASSERT_TRUE(UiFonts::hasBold());
    const auto stem = [&](bool bold) {
        engine::TextRun run{"I", Color::white()};
        run.bold = bold;
        const PixelImage image = drawText(layer, {run}, 64.0f);
        const Ink ink = inkRows(image);
        return scanRow(image, (ink.top + ink.bottom) / 2).solidWidth;
    };
    const int regular = stem(false);
    const int bold = stem(true);
    EXPECT_GE(regular, 3);
    EXPECT_GE(bold, regular * 3 / 2) << "regular " << regular;
    EXPECT_NE(UiFonts::pick(64.0f, true), UiFonts::pick(64.0f, false));
}

TEST_F(UiFontsTest, TheNearestSizeAtOrAboveIsPickedSoGlyphsOnlyShrink) {
    ImGuiLayer layer(window());
    drawText(layer, {{"I", Color::white()}}, 20.0f);  // builds the atlas, which sets the sizes
    struct Case {
        float pixels;
        float baked;
    };
    const Case cases[] = {{8.0f, 16.0f},  {16.0f, 16.0f}, {16.4f, 16.0f}, {17.0f, 24.0f},
                          {40.0f, 48.0f}, {96.0f, 96.0f}, {300.0f, 96.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(UiFonts::pick(c.pixels, false)->FontSize, c.baked) << c.pixels;
        EXPECT_EQ(UiFonts::pick(c.pixels, true)->FontSize, c.baked) << c.pixels;
    }
}

TEST_F(UiFontsTest, AMissingFontFileIsNamedAndTextFallsBackToTheBuiltInFont) {
    {
        FontFiles files;
        files.regular = "/nonexistent/fonts/Regular.ttf";
        ImGuiLayer layer(window(), files);
        EXPECT_NE(layer.fontProblem().find("/nonexistent/fonts/Regular.ttf"), std::string::npos);
        EXPECT_NE(layer.fontProblem().find("fonts-dejavu-core"), std::string::npos);
        EXPECT_FALSE(UiFonts::hasTypeface());
        EXPECT_EQ(UiFonts::pick(40.0f, true), ImGui::GetFont());
        EXPECT_GE(inkRows(drawText(layer, {{"IH", Color::white()}}, 40.0f)).top, 0) << "text still shows";
    }
    {
        FontFiles files;
        files.bold = "/nonexistent/fonts/Bold.ttf";
        ImGuiLayer layer(window(), files);
        EXPECT_NE(layer.fontProblem().find("/nonexistent/fonts/Bold.ttf"), std::string::npos);
        EXPECT_TRUE(UiFonts::hasTypeface());
        EXPECT_FALSE(UiFonts::hasBold());
        EXPECT_EQ(UiFonts::pick(40.0f, true), UiFonts::pick(40.0f, false));
    }
}

}  // namespace
}  // namespace app::test
