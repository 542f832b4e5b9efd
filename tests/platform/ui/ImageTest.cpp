/*
 * Checks how an image's fill amount is limited and how it becomes the visible part of the
 * rectangle. The tests use a 200 by 20 bar, so expected sizes are plain fractions of those two
 * numbers.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/ui/Image.h"
#include "tests/platform/ui/UiTestScene.h"

namespace {

using engine::FillMethod;
using engine::Image;
using engine::ImageType;
using engine::Rect;

class ImageTest : public testing_support::UiTest {
  protected:
    Image& bar() { return image(canvas("HUD"), "Bar", {0, 0, 200, 20}); }
};

TEST_F(ImageTest, FillAmountIsKeptWithinZeroAndOne) {
    Image& img = bar();
    // NaN compares false with every bound, so a simple clamp may let it through; it has to end as
    // 0.
    const struct {
        float set, expected;
    } cases[] = {{0.3f, 0.3f},
                 {-0.5f, 0.0f},
                 {1.5f, 1.0f},
                 {0.0f, 0.0f},
                 {1.0f, 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& c : cases) {
        img.SetFillAmount(c.set);
        EXPECT_EQ(img.fillAmount(), c.expected) << c.set;
    }
}

TEST_F(ImageTest, AHealthBarLoweredPastEmptyStaysEmpty) {
    Image& img = bar();
    // 25 hits of 0.05 take off 1.25, more than a full bar holds. The excess must not be
    // remembered, or the refill below would not show.
    for (int hit = 0; hit < 25; ++hit) img.SetFillAmount(img.fillAmount() - 0.05f);
    EXPECT_EQ(img.fillAmount(), 0.0f);
    img.SetFillAmount(img.fillAmount() + 0.05f);
    EXPECT_FLOAT_EQ(img.fillAmount(), 0.05f);
}

TEST_F(ImageTest, TheVisiblePartFollowsFillMethodAndOrigin) {
    Image& img = bar();
    img.SetFillAmount(0.25f);
    EXPECT_EQ(img.visibleRect(), Rect(0, 0, 200, 20));  // Simple shows all of it
    img.type = ImageType::Filled;
    // A quarter of 200 is 50, measured from the left; origin 1 measures from the other end, so x
    // becomes 200 - 50 = 150.
    EXPECT_EQ(img.visibleRect(), Rect(0, 0, 50, 20));
    img.fillOrigin = 1;
    EXPECT_EQ(img.visibleRect(), Rect(150, 0, 50, 20));
    img.fillMethod = FillMethod::Vertical;
    // The origin is still 1: a quarter of 20 is 5, starting at 20 - 5 = 15.
    EXPECT_EQ(img.visibleRect(), Rect(0, 15, 200, 5));
    img.fillMethod = FillMethod::Radial360;
    // A circular sweep cannot be given as a smaller rectangle, so the whole one is returned.
    EXPECT_EQ(img.visibleRect(), Rect(0, 0, 200, 20));
}

}  // namespace
