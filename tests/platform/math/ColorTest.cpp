/*
 * Checks Color's hex parsing and formatting and its arithmetic. Parsing takes '#' with six or
 * eight hex digits in either case, maps each byte to byte / 255, fills in alpha 1 when it is left
 * out, and gives an empty optional for malformed text. Formatting writes eight uppercase digits,
 * so a parsed byte comes back unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/math/Color.h"
#include "tests/platform/math/MathTestUtil.h"

namespace engine {
namespace {

TEST(ColorFromHex, ParsesBothForms) {
    struct Case {
        const char* text;
        Color expected;
    };
    const Case cases[] = {
        {"#FF0000", Color::red()},
        {"#00ff0080", {0, 1, 0, 128 / 255.0f}},
        {"#AbCdEf", {0xAB / 255.0f, 0xCD / 255.0f, 0xEF / 255.0f, 1}},
        {"#00000000", Color::clear()},
        {"#FFFFFFFF", Color::white()},
    };
    for (const auto& c : cases) {
        const auto parsed = Color::FromHex(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
}

TEST(ColorFromHex, RejectsMalformedText) {
    // Besides wrong lengths and letters, the list has blanks, a sign and a 0x prefix, which number
    // parsers such as strtol would accept.
    const char* bad[] = {"",        "#",        "FF0000",   "#FF000",   "#FF00000", "#FF0000FF0",
                         "#GG0000", " #FF0000", "#FF0000 ", "#FF 000",  "#-F0000",  "##FF0000",
                         "#0x1234", "#FF00zz",  "FF0000FF", "#FFFFFFFG"};
    for (const char* text : bad) EXPECT_FALSE(Color::FromHex(text).has_value()) << '"' << text << '"';
    // A string_view need not end at a terminator.
    const std::string longer = "#12345678trailing";
    // Nine characters are '#' and eight digits; reading past the view would meet the 't'.
    EXPECT_TRUE(Color::FromHex(std::string_view(longer).substr(0, 9)).has_value());
}

TEST(ColorToHex, UppercaseWithAlphaAndRoundTrips) {
    EXPECT_EQ(Color::red().ToHex(), "#FF0000FF");
    EXPECT_EQ(Color::clear().ToHex(), "#00000000");
    // 0.5 * 255 = 127.5 becomes 80 and 0.25 * 255 = 63.75 becomes 40, so values are rounded, not
    // cut off.
    EXPECT_EQ((Color{0.5f, 0.25f, 0, 1}).ToHex(), "#804000FF");
    EXPECT_EQ((Color{2, -1, NAN, 1.5f}).ToHex(), "#FF0000FF");  // out-of-range components are clamped
    for (int byte = 0; byte < 256; ++byte) {
        // Room for '#', eight digits and the terminator.
        char text[10];
        std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte, 255 - byte, byte / 2, byte);
        const auto parsed = Color::FromHex(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(parsed->ToHex(), text);
    }
}

TEST(ColorArithmetic, DefaultsLerpAndOperators) {
    const Color c{0.1f, 0.2f, 0.3f};
    EXPECT_EQ(c.a, 1.0f);
    // Red plus blue has alpha 2; subtracting the alpha of 1 leaves magenta.
    EXPECT_EQ(Color::red() + Color::blue() - (Color{0, 0, 0, 1}), Color::magenta());
    EXPECT_EQ(Color::white() * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Color::yellow() * Color::cyan(), Color::green());
    EXPECT_EQ(Color::gray(), Color::grey());
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
    // Unclamped, 0 + 2 * 0.5 reaches 1, while alpha stays 1 because both ends have it.
    EXPECT_EQ(Color::LerpUnclamped(Color::black(), Color::gray(), 2.0f), Color::white());
}

}  // namespace
}  // namespace engine
