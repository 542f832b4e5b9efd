#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "app/render/ShadowMap.h"

namespace {

app::CameraView lookingFrom(engine::Vector3 eye, float headingDegrees) {
    app::CameraView camera;
    camera.position = eye;
    const float radians = headingDegrees * 3.14159265f / 180.0f;
    const engine::Vector3 ahead{std::sin(radians), -0.3f, std::cos(radians)};
    camera.view = engine::Matrix4x4::LookAt(eye, eye + ahead);
    return camera;
}

bool sameSquare(const app::ShadowMap::Fit& a, const app::ShadowMap::Fit& b) {
    return std::memcmp(a.lightViewProjection, b.lightViewProjection, sizeof(a.lightViewProjection)) == 0;
}

// The light's square moves in coarse steps: a camera that walks a little or turns a little keeps the
// same map, so only what moves is drawn into it again; a long walk moves the square.
TEST(ShadowMapFit, SmallMovesOfTheCameraKeepTheSquareAndLongOnesMoveIt) {
    const engine::Vector3 light{-0.4f, -1.0f, 0.3f};
    const float distance = 60.0f;
    const app::ShadowMap::Fit start =
        app::ShadowMap::fit(lookingFrom({0.3f, 2.0f, 0.2f}, 10.0f), light, distance);
    int kept = 0;
    for (int i = 1; i <= 20; ++i) {
        const float along = 0.05f * static_cast<float>(i);
        kept += sameSquare(start, app::ShadowMap::fit(lookingFrom({0.3f, 2.0f, 0.2f + along}, 10.0f + along),
                                                      light, distance))
                    ? 1
                    : 0;
    }
    EXPECT_GE(kept, 10) << "a metre's walk with a slight turn mostly keeps the map";
    EXPECT_FALSE(
        sameSquare(start, app::ShadowMap::fit(lookingFrom({0.3f, 2.0f, 40.0f}, 10.0f), light, distance)));
    EXPECT_GT(start.texelWorld, 0.0f);
}

}  // namespace
