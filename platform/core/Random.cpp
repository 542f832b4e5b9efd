/*
 * Draws all values from one shared Mersenne Twister, so a result depends on the seed and on the
 * draws made before it. The circle, sphere and rotation methods build on the float Range.
 */
#include "platform/core/Random.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace engine {

std::mt19937& Random::generator() {
    // The fixed seed makes runs repeat the same sequence until InitState is called.
    static std::mt19937 engine(1);
    return engine;
}

void Random::InitState(uint32_t seed) { generator().seed(seed); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(generator());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // Inclusive of max: draw on a closed grid rather than the half-open real distribution.
    constexpr uint32_t kSteps = 1u << 24;
    // Up to 1 << 24 a float holds each integer exactly, so no k is rounded; k = 1 << 23 gives the
    // midpoint.
    uint32_t k = std::uniform_int_distribution<uint32_t>(0, kSteps)(generator());
    return min + (max - min) * (static_cast<float>(k) / static_cast<float>(kSteps));
}

float Random::value() { return Range(0.0f, 1.0f); }

Vector2 Random::insideUnitCircle() {
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    // Area grows with the radius squared, so without the root points would crowd the centre. A
    // quarter of the draws land within radius 0.5, which is a quarter of the area.
    float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 Random::onUnitSphere() {
    // Bands of equal height on a sphere have equal area, so a uniform z spreads points evenly.
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Quaternion Random::rotation() {
    // Uniform over rotations (Shoemake).
    float u1 = value(), u2 = Range(0.0f, 2.0f * Mathf::PI), u3 = Range(0.0f, 2.0f * Mathf::PI);
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.normalized();
}

}  // namespace engine
