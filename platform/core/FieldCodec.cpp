/*
 * Turns content nodes into plain values: numbers, text, vectors, rotations and colours. Each
 * reader checks the node's kind, and its range where that matters, before assigning, so after an
 * error the destination still holds its earlier value. The array forms share one helper that
 * checks length and elements.
 */
#include "platform/core/FieldCodec.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
// Fills out with exactly count numbers. A failure part-way leaves the earlier elements written:
// [1, "a"] stores 1 and then returns false. Callers therefore read into a local array and assign
// only on true.
bool readFloats(const ContentNode& node, float* out, size_t count, LoadContext& ctx, const char* what) {
    if (!node.isArray() || node.size() != count) {
        ctx.error(std::string("expected ") + what);
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        ContentNode element = node.at(i);
        if (!element.isNumber()) {
            ctx.error(std::string("expected ") + what);
            return false;
        }
        const double v = element.asNumber();
        // NaN compares false with everything, so the limit test alone would let it through. The
        // limit matters because converting a double beyond float's range, such as 1e39, is
        // undefined.
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
            ctx.error("number out of range: " + node.brief());
            return false;
        }
        out[i] = static_cast<float>(v);
    }
    return true;
}
}  // namespace

void FieldCodec<bool>::read(const ContentNode& node, bool& out, LoadContext& ctx) {
    if (!node.isBool()) return ctx.error("expected true or false, got " + node.brief());
    out = node.asBool();
}

void FieldCodec<int>::read(const ContentNode& node, int& out, LoadContext& ctx) {
    if (!node.isInteger()) return ctx.error("expected a whole number, got " + node.brief());
    long long v = node.asInteger();
    // Compared as long long, before narrowing: with a 32-bit int, 3000000000 is refused here
    // instead of turning into another number.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return ctx.error("number out of range: " + node.brief());
    out = static_cast<int>(v);
}

void FieldCodec<float>::read(const ContentNode& node, float& out, LoadContext& ctx) {
    if (!node.isNumber()) return ctx.error("expected a number, got " + node.brief());
    double v = node.asNumber();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        return ctx.error("number out of range: " + node.brief());
    out = static_cast<float>(v);
}

void FieldCodec<std::string>::read(const ContentNode& node, std::string& out, LoadContext& ctx) {
    if (!node.isString()) return ctx.error("expected a text, got " + node.brief());
    out = node.asString();
}

void FieldCodec<Vector2>::read(const ContentNode& node, Vector2& out, LoadContext& ctx) {
    float v[2];
    if (readFloats(node, v, 2, ctx, "[x, y]")) out = {v[0], v[1]};
}

void FieldCodec<Vector3>::read(const ContentNode& node, Vector3& out, LoadContext& ctx) {
    float v[3];
    if (readFloats(node, v, 3, ctx, "[x, y, z]")) out = {v[0], v[1], v[2]};
}

void FieldCodec<Quaternion>::read(const ContentNode& node, Quaternion& out, LoadContext& ctx) {
    float v[3];
    // Three angles, not four components: a four-element array fails the count check.
    if (readFloats(node, v, 3, ctx, "Euler angles [x, y, z]")) out = Quaternion::Euler(v[0], v[1], v[2]);
}

void FieldCodec<Color>::read(const ContentNode& node, Color& out, LoadContext& ctx) {
    if (node.isString()) {
        auto parsed = Color::FromHex(node.asString());
        if (!parsed) return ctx.error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + node.brief());
        out = *parsed;
        return;
    }
    // Three elements get alpha 1. Everything else, non-arrays included, falls through to the
    // four-element read, whose error names both forms.
    if (node.isArray() && node.size() == 3) {
        float v[3];
        if (readFloats(node, v, 3, ctx, "[r, g, b] or [r, g, b, a]")) out = Color{v[0], v[1], v[2], 1.0f};
        return;
    }
    float v[4];
    if (readFloats(node, v, 4, ctx, "[r, g, b] or [r, g, b, a]")) out = Color{v[0], v[1], v[2], v[3]};
}

}  // namespace engine
