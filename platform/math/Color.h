/*
 * Holds a colour as four floats and does arithmetic, blending and hex conversion on it. The
 * operators work on alpha just like the other channels and never clamp, so results may leave [0,
 * 1]; Lerp limits only its t. Range is enforced on the way out, in ToHex, while FromHex can only
 * yield values within it. Neither direction applies a gamma curve: a byte is simply the component
 * times 255.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Mathf.h"

namespace engine {

// Linear RGBA colour with components nominally in [0, 1].
struct Color {
    float r = 0.0f;  // red, default 0
    float g = 0.0f;  // green, default 0
    float b = 0.0f;  // blue, default 0
    float a = 1.0f;  // alpha (1 = opaque), default 1

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    friend constexpr Color operator+(Color x, Color y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(Color x, Color y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Component-wise product, as when tinting.
    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
    friend constexpr Color operator*(float s, Color c) { return c * s; }
    friend constexpr Color operator/(Color c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
    // Exact comparison: gray() written by ToHex and parsed back gives 128/255, about 0.502, which
    // no longer equals 0.5. A NaN component makes a colour unequal even to itself.
    friend constexpr bool operator==(Color x, Color y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend constexpr bool operator!=(Color x, Color y) { return !(x == y); }

    // A t outside [0, 1] extrapolates: black to white at 1.5 gives 1.5 in red, green and blue.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

    // Parses "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case. Anything else gives nullopt.
    static std::optional<Color> FromHex(std::string_view text) {
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
        // Alpha starts at 1 so that the six-digit form, which fills only three channels, comes out
        // opaque.
        float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        // Seven characters give i = 0 to 2, nine give 0 to 3, so both digits of a pair are always
        // inside the text.
        for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            const int high = HexDigit(text[1 + i * 2]);
            const int low = HexDigit(text[2 + i * 2]);
            if (high < 0 || low < 0) return std::nullopt;
            channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }

    // "#RRGGBBAA" in upper case; components are clamped to [0, 1] first and NaN reads as 0.
    std::string ToHex() const {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        std::string out = "#";
        for (float c : {r, g, b, a}) {
            // The comparison is false for NaN, which therefore becomes 0 before the conversion to
            // an integer.
            const float unit = c > 0.0f ? Mathf::Min(c, 1.0f) : 0.0f;
            // Rounds to the nearest byte, halves upward: 0.5 gives 127.5, then 128, written as
            // "80".
            const int byte = static_cast<int>(std::lround(unit * 255.0f));
            out += kDigits[byte >> 4];
            out += kDigits[byte & 15];
        }
        return out;
    }

  private:
    // Returns -1 for a non-digit, which FromHex must check before combining the pair.
    static constexpr int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
};

}  // namespace engine
