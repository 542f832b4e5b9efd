// Draws the game's desktop icon, a robot head on a night-blue tile, from a few filled shapes and
// writes it as a PNG: `ironshift_icon OUT.png [SIZE]`. Run by the build, so no picture is kept in
// the sources.

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Channels run 0..1 and are not premultiplied by alpha.
struct Colour {
    float r, g, b, a;
};

// A shape as a signed distance in icon units (the tile spans 0..1): negative inside.
using Shape = std::function<float(float, float)>;

Shape roundedBox(float cx, float cy, float halfWidth, float halfHeight, float radius) {
    return [=](float x, float y) {
        // Taking the absolute value folds all four corners into one, and the box is shrunk by the
        // radius that the last step adds back. For the tile at (0, 0), qx and qy are 0.14, so the
        // distance is 0.198 - 0.12 = 0.078: outside, which rounds the corner. The radius must not
        // exceed either half size.
        const float qx = std::abs(x - cx) - halfWidth + radius;
        const float qy = std::abs(y - cy) - halfHeight + radius;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Shape circle(float cx, float cy, float radius) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

// A chevron pointing up: the form change under the head.
Shape chevron(float cx, float cy, float halfWidth, float thickness) {
    // The centre line falls by one unit for each unit sideways, so the arms run at 45 degrees and
    // the thickness is measured vertically, not across the arm.
    return [=](float x, float y) {
        const float dx = std::abs(x - cx);
        const float along = (y - cy) - dx;  // 0 on the centre line; y grows downwards
        const float band = std::abs(along) - thickness * 0.5f;
        // The larger value keeps only what lies both in the band and within halfWidth. Its sign is
        // right but its size is not the true distance, which is enough for the inside test in
        // main.
        return std::max(band, dx - halfWidth);
    };
}

struct Layer {
    Shape shape;
    Colour colour;
};

// Puts top over under and returns a plain, not premultiplied, colour. The visor's glow (alpha
// 0.25) on the steel head gives alpha 0.25 + 0.75 = 1 and red 0.15 * 0.25 + 0.70 * 0.75 = 0.5625.
Colour over(const Colour& top, const Colour& under, float coverage) {
    const float a = top.a * coverage;
    const float outA = a + under.a * (1.0f - a);
    // Two fully transparent colours would otherwise divide by zero below.
    if (outA <= 0.0f) return {0, 0, 0, 0};
    auto mixChannel = [&](float t, float u) { return (t * a + u * under.a * (1.0f - a)) / outA; };
    return {mixChannel(top.r, under.r), mixChannel(top.g, under.g), mixChannel(top.b, under.b), outA};
}

// The order is bottom to top, and main paints it as listed. The antenna comes before the head so
// that the head covers its foot, and the glow before the visor so that only a rim of it shows.
std::vector<Layer> iconLayers() {
    const Colour tile{0.10f, 0.16f, 0.30f, 1.0f};
    const Colour steel{0.70f, 0.74f, 0.80f, 1.0f};
    const Colour darkSteel{0.36f, 0.40f, 0.48f, 1.0f};
    const Colour visor{0.15f, 0.85f, 0.95f, 1.0f};
    const Colour glow{0.15f, 0.85f, 0.95f, 0.25f};
    const Colour signal{0.95f, 0.25f, 0.20f, 1.0f};
    const Colour shift{1.00f, 0.65f, 0.10f, 1.0f};
    return {
        {roundedBox(0.5f, 0.5f, 0.48f, 0.48f, 0.12f), tile},
        {roundedBox(0.5f, 0.13f, 0.02f, 0.09f, 0.01f), darkSteel},  // antenna
        {circle(0.5f, 0.07f, 0.045f), signal},
        {roundedBox(0.5f, 0.44f, 0.30f, 0.24f, 0.08f), steel},       // head
        {roundedBox(0.17f, 0.44f, 0.04f, 0.10f, 0.02f), darkSteel},  // ears
        {roundedBox(0.83f, 0.44f, 0.04f, 0.10f, 0.02f), darkSteel},
        {roundedBox(0.5f, 0.40f, 0.26f, 0.09f, 0.05f), glow},  // visor's glow
        {roundedBox(0.5f, 0.40f, 0.23f, 0.06f, 0.04f), visor},
        {circle(0.39f, 0.40f, 0.03f), Colour{1.0f, 1.0f, 1.0f, 1.0f}},  // eyes
        {circle(0.61f, 0.40f, 0.03f), Colour{1.0f, 1.0f, 1.0f, 1.0f}},
        {roundedBox(0.5f, 0.57f, 0.14f, 0.025f, 0.02f), darkSteel},  // mouth grille
        {chevron(0.5f, 0.77f, 0.16f, 0.07f), shift},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ironshift_icon OUT.png [SIZE]\n");
        return 2;
    }
    // Text that is not a number reads as 0, which the range check turns away.
    const int size = argc > 2 ? std::atoi(argv[2]) : 256;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "ironshift_icon: size must be 16..1024\n");
        return 2;
    }
    const std::vector<Layer> layers = iconLayers();
    constexpr int kSamples = 4;  // per axis, for smooth edges
    std::vector<unsigned char> pixels(static_cast<size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            std::array<float, 4> sum{};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the middle of their sub-cells, at 0.125, 0.375, 0.625 and
                    // 0.875 of a pixel, so the picture is not shifted to one side.
                    const float x = (px + (sx + 0.5f) / kSamples) / size;
                    const float y = (py + (sy + 0.5f) / kSamples) / size;
                    Colour c{0, 0, 0, 0};
                    for (const Layer& layer : layers) {
                        // Each sample is wholly in or out of a shape; soft edges come from
                        // averaging the 16 samples of a pixel.
                        if (layer.shape(x, y) <= 0.0f) c = over(layer.colour, c, 1.0f);
                    }
                    // Averaged premultiplied, so transparent samples do not darken the edge.
                    sum[0] += c.r * c.a;
                    sum[1] += c.g * c.a;
                    sum[2] += c.b * c.a;
                    sum[3] += c.a;
                }
            }
            unsigned char* out = &pixels[(static_cast<size_t>(py) * size + px) * 4];
            const float alpha = sum[3] / (kSamples * kSamples);
            for (int i = 0; i < 3; ++i) {
                // Dividing by the summed alpha undoes the premultiplying, since PNG stores plain
                // colour. If 4 of 16 samples hit the tile, green is 0.64 / 4 = 0.16, stored as 41,
                // and alpha is 0.25, stored as 64.
                const float channel = sum[3] > 0.0f ? sum[i] / sum[3] : 0.0f;
                out[i] = static_cast<unsigned char>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
            }
            out[3] = static_cast<unsigned char>(std::lround(alpha * 255.0f));
        }
    }
    if (stbi_write_png(argv[1], size, size, 4, pixels.data(), size * 4) == 0) {
        std::fprintf(stderr, "ironshift_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
