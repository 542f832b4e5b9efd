/*
 * Checks that a float turns into the shortest text that still reads back as the same value, with
 * whole numbers printed without a decimal point.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/NumberText.h"

namespace engine {
namespace {

TEST(NumberText, PrintsTheShortestDecimalThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    for (Case c :
         {Case{100.0f, "100"}, Case{0.0f, "0"}, Case{-2.0f, "-2"}, Case{97.5f, "97.5"}, Case{0.1f, "0.1"},
          Case{1.0f / 3.0f, "0.33333334"}, Case{std::numeric_limits<float>::infinity(), "inf"}}) {
        // One third needs all eight digits, while 0.1 needs only one.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberText(c.value), c.text);
    }
}

}  // namespace
}  // namespace engine
