/*
 * Turns shapes and styled text given in framebuffer pixels into ImGui draw list commands.
 * Positions are divided by scale_ on the way, as the list works in ImGui units; radii, thickness
 * and rounding use the x scale, font sizes the y scale. Text goes through layout, which cuts the
 * runs into lines of measured pieces; measure adds these up and text places them, so both agree on
 * the size. Commands are appended to a list held by reference, so a later call lies on top of an
 * earlier one.
 */
#include "app/view/OverlayCanvas.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>

#include "app/ui/UiFonts.h"

namespace app {

using engine::Color;
using engine::Rect;
using engine::Vector2;

namespace {

// The font atlas's white pixel: plain colour is drawn with the font texture.
ImTextureID whiteTexture() { return ImGui::GetIO().Fonts->TexID; }

// 0 is the mark for plain colour, not a GL name to pass on. Other names are widened to pointer
// size first, since the id type may be a pointer.
ImTextureID textureId(unsigned int texture) {
    return texture == 0 ? whiteTexture()
                        : reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
}

}  // namespace

// The drawing methods divide by the scale, so a component of 0 is raised to 0.01 here.
OverlayCanvas::OverlayCanvas(ImDrawList& list, int drawableWidth, int drawableHeight, Vector2 pixelsPerPoint)
    : list_(list),
      width_(drawableWidth),
      height_(drawableHeight),
      scale_{std::max(pixelsPerPoint.x, 0.01f), std::max(pixelsPerPoint.y, 0.01f)} {}

unsigned int OverlayCanvas::colour(const Color& c) const {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                                                 std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f)));
}

void OverlayCanvas::fillRect(const Rect& r, const Color& color, float rounding) {
    list_.AddRectFilled(ImVec2(r.x / scale_.x, r.y / scale_.y),
                        ImVec2(r.xMax() / scale_.x, r.yMax() / scale_.y), colour(color), rounding / scale_.x);
}

void OverlayCanvas::strokeRect(const Rect& r, const Color& color, float thickness, float rounding) {
    list_.AddRect(ImVec2(r.x / scale_.x, r.y / scale_.y), ImVec2(r.xMax() / scale_.x, r.yMax() / scale_.y),
                  colour(color), rounding / scale_.x, 0, thickness / scale_.x);
}

void OverlayCanvas::quad(unsigned int texture, const std::array<Vector2, 4>& c,
                         const std::array<Vector2, 4>& uv, const Color& color) {
    // The corners are split along the diagonal from 0 to 2, so a rotated rectangle works as well
    // as an upright one.
    triangle(texture, {c[0], c[1], c[2]}, {uv[0], uv[1], uv[2]}, color);
    triangle(texture, {c[0], c[2], c[3]}, {uv[0], uv[2], uv[3]}, color);
}

void OverlayCanvas::triangle(unsigned int texture, const std::array<Vector2, 3>& p,
                             const std::array<Vector2, 3>& uv, const Color& color) {
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    // The texture must be pushed before space is reserved, so that the vertices land in a draw
    // command using it. PrimReserve then makes room for exactly three indices and three vertices,
    // which the three PrimVtx calls below fill.
    list_.PushTextureID(textureId(texture));
    list_.PrimReserve(3, 3);
    for (int i = 0; i < 3; ++i) {
        const ImVec2 at(p[i].x / scale_.x, p[i].y / scale_.y);
        // For plain colour the caller's uv is replaced by the atlas's white pixel, so that the
        // vertex colour comes out unchanged.
        list_.PrimVtx(at, texture == 0 ? white : ImVec2(uv[i].x, uv[i].y), colour(color));
    }
    list_.PopTextureID();
}

void OverlayCanvas::circle(Vector2 centre, float radius, const Color& color, bool filled, float thickness) {
    const ImVec2 at(centre.x / scale_.x, centre.y / scale_.y);
    if (filled) {
        list_.AddCircleFilled(at, radius / scale_.x, colour(color), 48);
    } else {
        list_.AddCircle(at, radius / scale_.x, colour(color), 48, thickness / scale_.x);
    }
}

void OverlayCanvas::line(Vector2 from, Vector2 to, const Color& color, float thickness) {
    list_.AddLine(ImVec2(from.x / scale_.x, from.y / scale_.y), ImVec2(to.x / scale_.x, to.y / scale_.y),
                  colour(color), thickness / scale_.x);
}

float OverlayCanvas::textWidth(const char* begin, const char* end, float sizePixels, bool bold) const {
    // FLT_MAX and a wrap width of 0 mean no clipping and no wrapping. The face is picked by the
    // same size as in text, so measured and drawn widths match.
    return UiFonts::pick(sizePixels, bold)->CalcTextSizeA(sizePixels, FLT_MAX, 0.0f, begin, end).x;
}

// A run without a newline continues the last line, so runs of different styles can share one. The
// pieces point into `runs`, which must outlive the result.
std::vector<OverlayCanvas::Line> OverlayCanvas::layout(const std::vector<engine::TextRun>& runs, float points,
                                                       float pixelsPerPoint) const {
    const float sizePixels = points * pixelsPerPoint;
    std::vector<Line> lines(1);
    for (const engine::TextRun& run : runs) {
        const float size = (run.size > 0 ? static_cast<float>(run.size) : points) * pixelsPerPoint;
        std::size_t start = 0;
        // start may equal the text's size, so a trailing newline gets one more round. For "a\n"
        // the second round has start 2 and newline 2: no piece is added, but the new line takes
        // this run's height.
        while (start <= run.text.size()) {
            const std::size_t newline = std::min(run.text.find('\n', start), run.text.size());
            if (newline > start) {
                const char* base = run.text.c_str();
                const float w = textWidth(base + start, base + newline, size, run.bold);
                lines.back().pieces.push_back({&run, start, newline, size, w});
                lines.back().width += w;
            }
            lines.back().height = std::max(lines.back().height, size);
            if (newline == run.text.size()) break;
            lines.emplace_back();
            start = newline + 1;
        }
    }
    // With no runs at all the loop above never touches the single starting line, so it takes the
    // default size.
    for (Line& l : lines)
        if (l.height == 0.0f) l.height = sizePixels;
    return lines;
}

Vector2 OverlayCanvas::measure(const std::vector<engine::TextRun>& runs, float points,
                               float pixelsPerPoint) const {
    Vector2 size;
    for (const Line& l : layout(runs, points, pixelsPerPoint)) {
        size.x = std::max(size.x, l.width);
        size.y += l.height;
    }
    return size;
}

void OverlayCanvas::text(const std::vector<engine::TextRun>& runs, const Rect& rect,
                         engine::TextAnchor anchor, float points, float pixelsPerPoint) {
    if (points <= 0.0f || pixelsPerPoint <= 0.0f) return;
    const std::vector<Line> lines = layout(runs, points, pixelsPerPoint);
    float total = 0.0f;
    for (const Line& l : lines) total += l.height;
    const int a = static_cast<int>(anchor);
    // This needs the anchor's values to go row by row, three to a row: 5 gives column 2 and row 1,
    // the middle right.
    const int column = a % 3;  // 0 left, 1 centre, 2 right
    const int row = a / 3;     // 0 upper, 1 middle, 2 lower
    // The free height is multiplied by 0, 0.5 or 1: text 40 high in a rectangle 100 high starts 30
    // down for the middle row. Text taller than the rectangle makes this negative and spills out
    // both ways, or upwards for the lower row.
    float y = rect.y + (rect.height - total) * 0.5f * static_cast<float>(row);
    for (const Line& l : lines) {
        float x = rect.x + (rect.width - l.width) * 0.5f * static_cast<float>(column);
        for (const Piece& p : l.pieces) {
            const char* base = p.run->text.c_str();
            const float drop = l.height - p.size;  // smaller runs sit on the line's bottom
            const ImVec2 at(x / scale_.x, (y + drop) / scale_.y);
            const unsigned int col = colour(p.run->color);
            // The face is chosen by framebuffer pixels, so text stays sharp on a dense display.
            ImFont* font = UiFonts::pick(p.size, p.run->bold);
            list_.AddText(font, p.size / scale_.y, at, col, base + p.begin, base + p.end);
            // Without a bold face the text is drawn twice, the second time 1 pixel or more to the
            // right (2 for 40-pixel text). The piece's width does not count this shift.
            if (p.run->bold && !UiFonts::hasBold()) {
                const float shift = std::max(1.0f, p.size / 20.0f);
                list_.AddText(font, p.size / scale_.y, ImVec2(at.x + shift / scale_.x, at.y), col,
                              base + p.begin, base + p.end);
            }
            x += p.width;
        }
        y += l.height;
    }
}

}  // namespace app
