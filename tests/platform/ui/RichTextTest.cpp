/*
 * Checks how marked-up text is split into styled runs and what plain text is left once the tags
 * are gone. A table drives one parameterised test, which parses a string against a fixed base
 * colour and compares the complete run list and the stripped text. Separate tests cover how a
 * tag's alpha combines with the base alpha, and how the text component falls back to its raw
 * string when its markup switch is off.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "tests/support/TestEngine.h"

namespace engine {
// Sits in the namespace of TextRun so that gtest finds it by argument-dependent lookup and a
// failed comparison shows readable runs.
void PrintTo(const TextRun& r, std::ostream* out) {
    *out << "{\"" << r.text << "\" " << r.color.ToHex() << (r.bold ? " b" : "") << (r.italic ? " i" : "");
    if (r.size) *out << " size " << r.size;
    *out << "}";
}
}  // namespace engine

namespace {

using engine::Color;
using engine::RichText;
using engine::TextRun;

// Differs from the colours the tags below name, so a run that wrongly keeps or loses a tag's
// colour fails. Its alpha of 1 leaves a tag's own alpha unchanged when the two are multiplied.
const Color kBase{0.2f, 0.4f, 0.6f, 1.0f};
const Color kHidden{0, 0, 0, 0};

// Fields not named here keep their defaults, so an expected run is unstyled unless a test adds
// style to it.
TextRun run(std::string text, Color color = kBase) {
    return TextRun{.text = std::move(text), .color = color};
}
// Takes a copy and returns it, so it can wrap run() inside an initializer list.
TextRun bold(TextRun r) {
    r.bold = true;
    return r;
}

struct TagCase {
    const char* label;
    std::string text;
    std::vector<TextRun> expected;
    std::string stripped;
};

void PrintTo(const TagCase& c, std::ostream* out) { *out << c.label; }

class RichTextParse : public ::testing::TestWithParam<TagCase> {};

TEST_P(RichTextParse, SplitsIntoStyledRuns) {
    const TagCase& c = GetParam();
    EXPECT_EQ(RichText::Parse(c.text, kBase), c.expected);
    EXPECT_EQ(RichText::Strip(c.text), c.stripped);
}

// Markup that isn't valid stays in both the runs and the stripped text. With #GG0000 the opening
// tag is refused, so its closing tag has nothing to close and the whole string comes back as one
// run. A close restores the enclosing colour, not the base: the last "r" of Nested is red again.
// Labels become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    ::testing::Values(
        TagCase{"Plain", "Hello Robo", {run("Hello Robo")}, "Hello Robo"}, TagCase{"Empty", "", {}, ""},
        TagCase{"TypewriterTail",
                "Now<color=#00000000> Get Ready</color>",
                {run("Now"), run(" Get Ready", kHidden)},
                "Now Get Ready"},
        TagCase{"RgbWithoutAlpha",
                "a<color=#FF0000>b</color>c",
                {run("a"), run("b", Color::red()), run("c")},
                "abc"},
        TagCase{"Named", "<color=yellow>warn</color>", {run("warn", Color::yellow())}, "warn"},
        TagCase{"QuotedValue", "<color=\"#00FF00\">ok</color>", {run("ok", Color::green())}, "ok"},
        TagCase{"Nested",
                "<color=#FF0000>r<color=#0000FF>b</color>r</color>",
                {run("r", Color::red()), run("b", Color::blue()), run("r", Color::red())},
                "rbr"},
        TagCase{
            "LeftOpenRunsToTheEnd", "x<color=#FF0000>rest", {run("x"), run("rest", Color::red())}, "xrest"},
        TagCase{"BadColourIsText",
                "<color=#GG0000>t</color>",
                {run("<color=#GG0000>t</color>")},
                "<color=#GG0000>t</color>"},
        TagCase{"CloseWithNothingOpenIsText", "a</color>b", {run("a</color>b")}, "a</color>b"},
        TagCase{"UnknownTagIsText", "<blink>x", {run("<blink>x")}, "<blink>x"},
        TagCase{"LessThanSign", "3 < 4 > 2", {run("3 < 4 > 2")}, "3 < 4 > 2"},
        TagCase{"BoldAndSize",
                "<b>big <size=30>huge</size></b>!",
                {bold(run("big ")),
                 [] {
                     // Text inside both tags carries both styles: bold from the outer tag and size
                     // 30 from the inner one.
                     TextRun r = bold(run("huge"));
                     r.size = 30;
                     return r;
                 }(),
                 run("!")},
                "big huge!"},
        TagCase{"AdjacentEqualRunsMerge", "<i></i>a<b></b>b", {run("ab")}, "ab"}),
    [](const ::testing::TestParamInfo<TagCase>& info) { return std::string(info.param.label); });

TEST(RichTextAlpha, ATagsAlphaIsMultipliedByTheTextsOwn) {
    const Color faded{1, 1, 1, 0.5f};
    auto runs = RichText::Parse("a<color=#FF000080>b</color>", faded);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].color, faded);
    // The tag's alpha byte 80 is 128 in decimal, so the result is 0.5 * 128 / 255, about 0.251.
    EXPECT_NEAR(runs[1].color.a, 0.5f * 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(runs[1].color.r, 1.0f);
}

class TextComponentTest : public testing_support::EngineTest {};

TEST_F(TextComponentTest, RichTextOffShowsTagsAsWritten) {
    auto& text = make("Label").AddComponent<engine::Text>();
    text.color = kBase;
    text.text = "Now<color=#00000000> rest</color>";
    EXPECT_EQ(text.runs().size(), 2u);
    EXPECT_EQ(text.plainText(), "Now rest");
    // The switch is flipped after the runs were already read once, so a result kept from the first
    // read would fail here.
    text.richText = false;
    EXPECT_EQ(text.runs(), (std::vector<TextRun>{run("Now<color=#00000000> rest</color>")}));
    EXPECT_EQ(text.plainText(), text.text);
}

}  // namespace
