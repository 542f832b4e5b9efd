#include "app/view/TextureRecipe.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Texture.h"

namespace app {
namespace {

using engine::Color;

Rgba8 toRgba(const Color& c) {
    const auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Coverage of a pixel by a shape whose signed distance (negative inside) is d pixels: a one-pixel
// soft edge keeps round shapes smooth when scaled.
float coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

Color withCoverage(Color c, float cover) {
    c.a *= cover;
    return c;
}

// Whether a point (u, v across and down the image, 0..1; w and h its size in pixels) lies in the
// shapes drawn from straight and rounded edges.
bool insideBars(float u, float v, float w, float h) {
    const float halfWidth = 0.1f;
    const float top = 0.1f + halfWidth * w / h;  // where the rounded tip meets the straight side
    for (const float centre : {0.2f, 0.5f, 0.8f}) {
        const float du = std::fabs(u - centre);
        if (du > halfWidth || v > 0.9f) continue;
        if (v >= top) return true;
        if (std::hypot(du * w, (v - top) * h) <= halfWidth * w) return true;
    }
    return false;
}

bool insideArrow(float u, float v) {
    const float du = std::fabs(u - 0.5f);
    if (v >= 0.05f && v <= 0.3f && du <= 0.1f * (v - 0.05f) / 0.25f) return true;  // head
    if (v >= 0.3f && v <= 0.85f && du <= 0.1f) return true;                        // shaft
    return v >= 0.6f && v <= 0.92f && du <= 0.1f + 0.25f * (v - 0.6f) / 0.32f;     // fins
}

// Share of a pixel's 4 x 4 sample points inside a shape, for edges without a distance to hand.
template <typename Inside>
float sampledCoverage(int x, int y, float w, float h, Inside inside) {
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            if (inside((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f) / w,
                       (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f) / h))
                ++hits;
    return static_cast<float>(hits) / 16.0f;
}

Color pixelOf(const engine::Texture& t, int w, int h, int x, int y) {
    const float px = static_cast<float>(x) + 0.5f;
    const float py = static_cast<float>(y) + 0.5f;
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    switch (t.pattern) {
        case engine::TexturePattern::Solid:
            return t.color;
        case engine::TexturePattern::VerticalGradient:
            return Color::Lerp(t.color, t.secondColor, h > 1 ? py / fh : 0.0f);  // top to bottom
        case engine::TexturePattern::Checker: {
            const int cell = std::max(1, std::min(w, h) / 8);
            return ((x / cell + y / cell) % 2 == 0) ? t.color : t.secondColor;
        }
        case engine::TexturePattern::Circle: {
            const float r = std::min(fw, fh) * 0.5f;
            const float d = std::hypot(px - fw * 0.5f, py - fh * 0.5f) - r;
            return withCoverage(t.color, coverage(d));
        }
        case engine::TexturePattern::RoundedBox: {
            const float r = std::min(fw, fh) * 0.25f;
            const float qx = std::max(std::fabs(px - fw * 0.5f) - (fw * 0.5f - r), 0.0f);
            const float qy = std::max(std::fabs(py - fh * 0.5f) - (fh * 0.5f - r), 0.0f);
            return withCoverage(t.color, coverage(std::hypot(qx, qy) - r));
        }
        case engine::TexturePattern::Frame: {
            const float r = std::min(fw, fh) * 0.25f;
            const float qx = std::max(std::fabs(px - fw * 0.5f) - (fw * 0.5f - r), 0.0f);
            const float qy = std::max(std::fabs(py - fh * 0.5f) - (fh * 0.5f - r), 0.0f);
            const float d = std::hypot(qx, qy) - r;  // outer edge; the band runs inward from it
            const float band = std::min(fw, fh) * 0.125f;
            return withCoverage(t.color, std::min(coverage(d), coverage(-d - band)));
        }
        case engine::TexturePattern::Bars:
            return withCoverage(t.color, sampledCoverage(x, y, fw, fh, [&](float u, float v) {
                                    return insideBars(u, v, fw, fh);
                                }));
        case engine::TexturePattern::Arrow:
            return withCoverage(t.color, sampledCoverage(x, y, fw, fh, insideArrow));
    }
    return t.color;
}

}  // namespace

PixelImage TextureRecipe::paint(const engine::Texture& texture, std::string& problem) {
    problem.clear();
    const int w = std::clamp(texture.width, 1, kMaxSide);
    const int h = std::clamp(texture.height, 1, kMaxSide);
    if (w != texture.width || h != texture.height) {
        problem = "texture '" + texture.name + "': size " + std::to_string(texture.width) + "x" +
                  std::to_string(texture.height) + " is outside 1.." + std::to_string(kMaxSide) +
                  ", drawn at " + std::to_string(w) + "x" + std::to_string(h);
    }
    PixelImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.set(x, y, toRgba(pixelOf(texture, w, h, x, y)));
    return image;
}

}  // namespace app
