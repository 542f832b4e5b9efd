/*
 * Splits tagged text into styled runs, or removes the tags, through one shared scanner. walk()
 * finds each tag, lets applyTag() try it on a copy of the current style, and hands the plain text
 * before it to a callback with the style in force there. Parse() turns those pieces into runs,
 * while Strip() joins them and ignores the style, so both agree on what counts as a tag.
 */
#include "platform/ui/RichText.h"

#include <optional>

namespace engine {

namespace {

std::optional<Color> namedColor(std::string_view name) {
    static const std::pair<const char*, Color> kNames[] = {
        {"white", Color::white()}, {"black", Color::black()},     {"red", Color::red()},
        {"green", Color::green()}, {"blue", Color::blue()},       {"yellow", Color::yellow()},
        {"cyan", Color::cyan()},   {"magenta", Color::magenta()}, {"grey", Color::grey()},
        {"gray", Color::gray()},   {"clear", Color::clear()}};
    for (const auto& [label, color] : kNames)
        if (name == label) return color;
    return std::nullopt;
}

std::optional<Color> parseColor(std::string_view value) {
    // Quotes are dropped only as a pair, so a quoted colour and a bare one read alike.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') return Color::FromHex(value);
    return namedColor(value);
}

std::optional<int> parseSize(std::string_view value) {
    // At most four digits are taken, which bounds the result at 9999 and keeps the int from
    // overflowing. Zero is refused below, because a run size of 0 means the text's own size.
    if (value.empty() || value.size() > 4) return std::nullopt;
    int n = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n > 0 ? std::optional<int>(n) : std::nullopt;
}

// The tags open at one point of the text. Colours and sizes are stacks, so a closing tag brings
// back the enclosing value, while bold and italic only need a depth. Each kind is tracked apart,
// so tags of different kinds may close in any order.
struct Style {
    std::vector<Color> colors;
    int bold = 0;
    int italic = 0;
    std::vector<int> sizes;
};

// Applies what is between '<' and '>' to the style; false if it is not a tag we know, or closes
// nothing.
bool applyTag(std::string_view tag, Style& style) {
    if (tag == "b") {
        ++style.bold;
    } else if (tag == "i") {
        ++style.italic;
    } else if (tag == "/b") {
        if (style.bold == 0) return false;
        --style.bold;
    } else if (tag == "/i") {
        if (style.italic == 0) return false;
        --style.italic;
    } else if (tag == "/color") {
        if (style.colors.empty()) return false;
        style.colors.pop_back();
    } else if (tag == "/size") {
        if (style.sizes.empty()) return false;
        style.sizes.pop_back();
    } else if (tag.starts_with("color=")) {
        auto c = parseColor(tag.substr(6));
        if (!c) return false;
        style.colors.push_back(*c);
    } else if (tag.starts_with("size=")) {
        auto n = parseSize(tag.substr(5));
        if (!n) return false;
        style.sizes.push_back(*n);
    } else {
        return false;
    }
    return true;
}

TextRun styled(const Style& style, Color base) {
    TextRun run;
    if (style.colors.empty()) {
        run.color = base;
    } else {
        run.color = style.colors.back();
        // A tag alpha of 0.5 over a base alpha of 0.5 gives 0.25.
        run.color.a *= base.a;
    }
    run.bold = style.bold > 0;
    run.italic = style.italic > 0;
    run.size = style.sizes.empty() ? 0 : style.sizes.back();
    return run;
}

// Walks the text, calling out(style, piece) for each stretch of plain text.
template <class Out>
void walk(std::string_view text, Out&& out) {
    Style style;
    std::size_t start = 0, i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = text.find('>', i);
        // With no '>' left, no later tag can be complete either, so the remainder is plain text.
        if (close == std::string_view::npos) break;
        // The copy keeps style as it was for the text before the tag, which is still to be handed
        // out.
        Style next = style;
        if (!applyTag(text.substr(i + 1, close - i - 1), next)) {
            // Steps past this '<' alone, so a valid tag that starts before the same '>' is still
            // found.
            ++i;
            continue;
        }
        out(style, text.substr(start, i - start));
        style = std::move(next);
        i = start = close + 1;
    }
    out(style, text.substr(start));
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    walk(text, [&](const Style& style, std::string_view piece) {
        if (piece.empty()) return;
        TextRun run = styled(style, base);
        // An empty bold pair between ab and cd yields ab, an empty piece and cd; the empty one is
        // dropped above, and cd joins the run of ab.
        if (!runs.empty()) {
            TextRun& last = runs.back();
            if (last.color == run.color && last.bold == run.bold && last.italic == run.italic &&
                last.size == run.size) {
                last.text += piece;
                return;
            }
        }
        run.text = std::string(piece);
        runs.push_back(std::move(run));
    });
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    walk(text, [&](const Style&, std::string_view piece) { out += piece; });
    return out;
}

}  // namespace engine
