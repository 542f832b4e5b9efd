/*
 * Paints small textures with TextureRecipe::paint() and samples single pixels to check the
 * patterns, the direction of the gradient and the size limits. recipe() describes a texture with a
 * red main colour and a blue second one, and paint() returns the image and reports trouble through
 * a string. Pixel (0, 0) is the top left corner.
 */
#include "app/view/TextureRecipe.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/assets/Texture.h"

namespace app::test {
namespace {

using engine::TexturePattern;

// Red and blue share no channel, so the r and b of a pixel are enough to tell which colour was
// painted. The caller owns the texture; as a temporary in the call to paint() it lives until that
// call has returned.
std::unique_ptr<engine::Texture> recipe(TexturePattern pattern, int width = 16, int height = 16) {
    auto made = std::make_unique<engine::Texture>("T");
    engine::Texture& t = *made;
    t.width = width;
    t.height = height;
    t.pattern = pattern;
    t.color = {1.0f, 0.0f, 0.0f, 1.0f};
    t.secondColor = {0.0f, 0.0f, 1.0f, 1.0f};
    return made;
}

TEST(TextureRecipe, PaintsEachPatternWhereItShouldBe) {
    struct Probe {
        TexturePattern pattern;
        int x, y;
        Rgba8 expected;
    };
    const Rgba8 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, clear{255, 0, 0, 0};
    // The checker probes step once in x and then also in y: the first step changes the colour at
    // (2, 0), the second changes it back at (2, 2).
    const Probe probes[] = {
        {TexturePattern::Solid, 0, 0, red},
        {TexturePattern::Solid, 15, 15, red},
        {TexturePattern::Checker, 0, 0, red},
        {TexturePattern::Checker, 2, 0, blue},
        {TexturePattern::Checker, 2, 2, red},
        {TexturePattern::Circle, 8, 8, red},
        {TexturePattern::Circle, 0, 0, clear},
        {TexturePattern::RoundedBox, 8, 0, red},
        {TexturePattern::RoundedBox, 0, 0, clear},
        // An outline: its edge filled, its middle and corners clear.
        {TexturePattern::Frame, 8, 0, red},
        {TexturePattern::Frame, 0, 8, red},
        {TexturePattern::Frame, 8, 8, clear},
        {TexturePattern::Frame, 0, 0, clear},
        // Three bars with gaps between them and clear above their tips.
        {TexturePattern::Bars, 3, 10, red},
        {TexturePattern::Bars, 8, 10, red},
        {TexturePattern::Bars, 12, 10, red},
        {TexturePattern::Bars, 5, 10, clear},
        {TexturePattern::Bars, 10, 10, clear},
        {TexturePattern::Bars, 8, 0, clear},
        // A dart: clear beside its head and shaft, filled out to the fins at its foot.
        {TexturePattern::Arrow, 8, 8, red},
        {TexturePattern::Arrow, 3, 3, clear},
        {TexturePattern::Arrow, 3, 8, clear},
        {TexturePattern::Arrow, 4, 13, red},
        {TexturePattern::Arrow, 8, 15, clear},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message()
                     << "pattern " << static_cast<int>(p.pattern) << " at " << p.x << "," << p.y);
        // A fresh string for each probe, so a message can only come from the pattern being
        // painted.
        std::string problem;
        const PixelImage image = TextureRecipe::paint(*recipe(p.pattern), problem);
        EXPECT_EQ(problem, "");
        const Rgba8 got = image.at(p.x, p.y);
        EXPECT_EQ(got.a, p.expected.a);
        // The colour under zero alpha cannot be seen, so only the alpha counts there.
        if (p.expected.a != 0) {
            EXPECT_EQ(got.r, p.expected.r);
            EXPECT_EQ(got.b, p.expected.b);
        }
    }
}

TEST(TextureRecipe, GradientRunsFromTheMainColourAtTheTopToTheSecondAtTheBottom) {
    std::string problem;
    const PixelImage image = TextureRecipe::paint(*recipe(TexturePattern::VerticalGradient, 4, 64), problem);
    // The ends are not compared exactly: over 64 rows one row changes a channel by about 4, so
    // these limits allow for sampling at pixel centres.
    EXPECT_GT(image.at(0, 0).r, 250);
    EXPECT_LT(image.at(0, 63).r, 5);
    EXPECT_GT(image.at(0, 63).b, 250);
    // In an even fade row 20 has about 174 of red and row 40 about 93.
    EXPECT_GT(image.at(0, 20).r, image.at(0, 40).r);
}

TEST(TextureRecipe, SizeOutsideTheLimitsIsClampedAndReported) {
    std::string problem;
    // Each side is clamped by itself, zero and negative alike, and the message names both the size
    // asked for and the size drawn.
    const PixelImage tiny = TextureRecipe::paint(*recipe(TexturePattern::Solid, 0, -3), problem);
    EXPECT_EQ(tiny.width(), 1);
    EXPECT_EQ(tiny.height(), 1);
    EXPECT_EQ(problem, "texture 'T': size 0x-3 is outside 1..2048, drawn at 1x1");
    // Only the width is out of range here; it comes down to the upper limit while the height of 8
    // is allowed.
    const PixelImage huge = TextureRecipe::paint(*recipe(TexturePattern::Solid, 100000, 8), problem);
    EXPECT_EQ(huge.width(), TextureRecipe::kMaxSide);
    EXPECT_NE(problem, "");
}

}  // namespace
}  // namespace app::test
