/*
 * Checks how a camera turns world points into screen and viewport points and back, and that its
 * matrices, pixel sizes and rays agree with those conversions. Points are written in the camera's
 * own axes, where z is the distance ahead, and inView carries them into the world before the
 * camera converts them. Several tests run one list of points through perspective and orthographic
 * lenses. The screen size is shared state that the expected pixel values depend on, so the fixture
 * sets it before each test and puts another size back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/cameras/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/math/MathTestUtil.h"
#include "support/TestEngine.h"

using engine::Camera;
using engine::Quaternion;
using engine::Screen;
using engine::Vector3;
using engine::ViewportRect;
using mathtest::Near;

namespace {

// An 800 x 600 screen and one camera placed off the origin and turned, so no axis lines up by luck.
class CameraProjectionTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        Screen::SetSize(800, 600);
        engine::GameObject& go = make("Eye");
        go.transform().SetPositionAndRotation({1.0f, 2.0f, -3.0f}, Quaternion::Euler(10.0f, 30.0f, 0.0f));
        cam = &go.AddComponent<Camera>();
    }
    // The screen size is static and outlives the fixture, so it must not stay at 800 x 600 for
    // tests that run later.
    void TearDown() override { Screen::SetSize(1280, 720); }

    // A world point at the given place in the camera's own axes.
    Vector3 inView(Vector3 local) const {
        // Rotates first and then adds the position; the other order would swing the camera's own
        // position around the origin too.
        return cam->transform().position() + cam->transform().rotation() * local;
    }

    Camera* cam = nullptr;
};

// One camera setup for the table below. The name goes into the failure trace, so a failed
// comparison tells which lens it came from.
struct Lens {
    const char* name;
    bool orthographic;
    ViewportRect rect;
};

// Rect values are x, y, width and height as fractions of the screen, with y counted from the
// bottom. The two partial rects have different shapes, so a conversion that ignores the rect's
// offset or its aspect fails.
const std::vector<Lens> kLenses = {
    {"perspective, full screen", false, {}},
    {"orthographic, full screen", true, {}},
    {"perspective, lower-right quarter", false, {0.5f, 0.0f, 0.5f, 0.5f}},
    {"orthographic, tall strip", true, {0.1f, 0.2f, 0.3f, 0.7f}},
};

// Every point lies ahead of the camera, from 0.5 to 900 units away. Some fall outside the picture,
// such as x = -40 in the orthographic lenses, because conversions must hold there as well.
const std::vector<Vector3> kLocalPoints = {
    {0.0f, 0.0f, 10.0f}, {3.0f, -2.0f, 7.5f},  {-40.0f, 25.0f, 120.0f},
    {0.2f, 0.1f, 0.5f},  {5.0f, 5.0f, 900.0f},
};

TEST_F(CameraProjectionTest, WorldScreenAndViewportRoundTrips) {
    for (const Lens& lens : kLenses) {
        cam->orthographic = lens.orthographic;
        cam->rect = lens.rect;
        for (Vector3 local : kLocalPoints) {
            SCOPED_TRACE(std::string(lens.name) + ", point " + testing::PrintToString(local));
            const Vector3 world = inView(local);
            const Vector3 screen = cam->WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, local.z, 1e-3f) << "z is the distance in front of the camera";
            // The allowed error grows with depth, since a tiny error on the screen spreads with
            // distance: 0.02 at 10 units, 1.8 at 900.
            EXPECT_TRUE(Near(cam->ScreenToWorldPoint(screen), world, 2e-3f * local.z));
            const Vector3 viewport = cam->WorldToViewportPoint(world);
            EXPECT_TRUE(Near(cam->ViewportToWorldPoint(viewport), world, 2e-3f * local.z));
            // Tolerances follow the units. Screen values are pixels and viewport values are
            // fractions, so an error of 1e-5 across 800 pixels is 0.008 pixels.
            EXPECT_TRUE(Near(cam->ViewportToScreenPoint(viewport), screen, 1e-2f));
            EXPECT_TRUE(Near(cam->ScreenToViewportPoint(screen), viewport, 1e-5f));
        }
    }
}

// Picking and drawing must agree: the point the renderer puts a vertex at is the point the
// conversions report.
TEST_F(CameraProjectionTest, ConversionsAgreeWithTheMatricesTheRendererUses) {
    for (const Lens& lens : kLenses) {
        cam->orthographic = lens.orthographic;
        cam->rect = lens.rect;
        // The product applies from right to left: world to camera first, then projection.
        const engine::Matrix4x4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix();
        for (Vector3 local : kLocalPoints) {
            SCOPED_TRACE(std::string(lens.name) + ", point " + testing::PrintToString(local));
            const Vector3 ndc = clip.MultiplyPoint(inView(local));
            const Vector3 viewport = cam->WorldToViewportPoint(inView(local));
            // Maps the clip range -1 to 1 onto the viewport range 0 to 1, so -1 gives 0, 0 gives
            // 0.5 and 1 gives 1. The viewport is relative to the camera's own rect, so the rect's
            // offset does not appear here.
            EXPECT_NEAR(viewport.x, (ndc.x + 1.0f) * 0.5f, 1e-4f);
            EXPECT_NEAR(viewport.y, (ndc.y + 1.0f) * 0.5f, 1e-4f);
        }
    }
}

TEST_F(CameraProjectionTest, KnownPointsLandWhereTheLensPutsThem) {
    // Half of the 60 degree view is 30 degrees, so at depth 10 the top edge is 10 * tan 30, about
    // 5.77 units above the axis.
    const float halfHeightAt10 = 10.0f * std::tan(30.0f * engine::Mathf::Deg2Rad);  // 60 degree view
    const float aspect = 800.0f / 600.0f;
    // Expected pixels follow from the picture's edges. Half of the half-width to the right gives
    // 400 + 200 = 600. The orthographic rows use a half-height of 5, so x = -2.5 * aspect gives
    // 400 - 200 = 200 whatever the depth.
    struct Case {
        bool orthographic;
        Vector3 local;
        Vector3 screen;
    } cases[] = {
        {false, {0.0f, 0.0f, 10.0f}, {400.0f, 300.0f, 10.0f}},
        {false, {0.0f, halfHeightAt10, 10.0f}, {400.0f, 600.0f, 10.0f}},
        {false, {-halfHeightAt10 * aspect, -halfHeightAt10, 10.0f}, {0.0f, 0.0f, 10.0f}},
        {false, {halfHeightAt10 * aspect * 0.5f, 0.0f, 10.0f}, {600.0f, 300.0f, 10.0f}},
        {true, {5.0f * aspect, 5.0f, 3.0f}, {800.0f, 600.0f, 3.0f}},
        {true, {-2.5f * aspect, 0.0f, 50.0f}, {200.0f, 300.0f, 50.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.local));
        cam->orthographic = c.orthographic;
        EXPECT_TRUE(Near(cam->WorldToScreenPoint(inView(c.local)), c.screen, 2e-3f));
    }
}

TEST_F(CameraProjectionTest, ViewportRectPlacesAndShapesThePicture) {
    // On the 800 x 600 screen this rect covers x 400 to 800 and y 0 to 300. A point straight ahead
    // therefore lands at its middle, (600, 150), and the rect's corners become viewport (0, 0) and
    // (1, 1).
    cam->rect = {0.5f, 0.0f, 0.5f, 0.5f};
    EXPECT_FLOAT_EQ(cam->pixelWidth(), 400.0f);
    EXPECT_FLOAT_EQ(cam->pixelHeight(), 300.0f);
    EXPECT_FLOAT_EQ(cam->aspect(), 400.0f / 300.0f);
    EXPECT_TRUE(Near(cam->WorldToScreenPoint(inView({0, 0, 4})), {600.0f, 150.0f, 4.0f}, 1e-3f));
    EXPECT_TRUE(Near(cam->ScreenToViewportPoint({400.0f, 0.0f, 1.0f}), {0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(Near(cam->ScreenToViewportPoint({800.0f, 300.0f, 1.0f}), {1.0f, 1.0f, 1.0f}));

    // Only the part on the screen counts.
    cam->rect = {0.75f, -0.5f, 0.5f, 1.0f};
    // The rect runs from 0.75 to 1.25 across and from -0.5 to 0.5 up. Cutting it to 0 to 1 leaves
    // 0.25 * 800 = 200 pixels by 0.5 * 600 = 300.
    const ViewportRect onScreen = cam->rect.clampedToScreen();
    EXPECT_EQ(onScreen, (ViewportRect{0.75f, 0.0f, 0.25f, 0.5f}));
    EXPECT_FLOAT_EQ(cam->pixelWidth(), 200.0f);
    EXPECT_FLOAT_EQ(cam->pixelHeight(), 300.0f);
}

TEST_F(CameraProjectionTest, DegenerateLensValuesGiveFiniteResultsInsteadOfThrowing) {
    struct Case {
        const char* what;
        ViewportRect rect;
        float fov, nearClip, farClip, size;
    } cases[] = {
        {"a rect with no height", {0, 0, 1, 0}, 60, 0.3f, 1000, 5},
        {"a rect with no width", {0, 0, 0, 1}, 60, 0.3f, 1000, 5},
        {"a zero field of view", {}, 0, 0.3f, 1000, 5},
        {"a field of view of 180", {}, 180, 0.3f, 1000, 5},
        {"a zero near plane", {}, 60, 0, 1000, 5},
        {"far before near", {}, 60, 10, 1, 5},
        {"a zero orthographic size", {}, 60, 0.3f, 1000, 0},
    };
    // Looks at all sixteen entries, because a single NaN or infinity would spread into every point
    // multiplied by the matrix.
    auto finite = [](const engine::Matrix4x4& m) {
        for (int i = 0; i < 16; ++i)
            if (!std::isfinite(m.data()[i])) return false;
        return true;
    };
    for (const Case& c : cases) {
        for (bool ortho : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (ortho ? ", orthographic" : ", perspective"));
            // All lens fields are written on every pass, so no case inherits an odd value from the
            // one before it.
            cam->rect = c.rect;
            cam->fieldOfView = c.fov;
            cam->nearClipPlane = c.nearClip;
            cam->farClipPlane = c.farClip;
            cam->orthographicSize = c.size;
            cam->orthographic = ortho;
            // Has to hold even for the rect with no height, where plain width over height would
            // divide by zero.
            EXPECT_GT(cam->aspect(), 0.0f);
            // Declared outside the macro because the checks after it need the value.
            engine::Matrix4x4 projection;
            EXPECT_NO_THROW(projection = cam->projectionMatrix());
            EXPECT_TRUE(finite(projection));
            const Vector3 screen = cam->WorldToScreenPoint(inView({1, 1, 5}));
            EXPECT_TRUE(std::isfinite(screen.x) && std::isfinite(screen.y));
            const Vector3 back = cam->ScreenToWorldPoint({10, 10, 5});
            EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y) && std::isfinite(back.z));
        }
    }
}

TEST_F(CameraProjectionTest, ScreenPointRaysPassThroughThePointsSeenThere) {
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        cam->orthographic = ortho;
        for (Vector3 local : kLocalPoints) {
            const Vector3 world = inView(local);
            const engine::Ray ray = cam->ScreenPointToRay(cam->WorldToScreenPoint(world));
            EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
            // Measured along the forward axis, not as a distance from the camera: off-centre
            // perspective rays start farther away than the near distance and still lie on the
            // plane.
            EXPECT_NEAR(Vector3::Dot(ray.origin - cam->transform().position(), cam->transform().forward()),
                        cam->nearClipPlane, 1e-4f)
                << "the ray starts on the near plane";
            // The direction has length 1, so this dot product is the distance along the ray to the
            // spot closest to the point. Comparing that spot with the point then shows how far the
            // ray misses it sideways.
            const float along = Vector3::Dot(world - ray.origin, ray.direction);
            EXPECT_GT(along, 0.0f) << "the point lies ahead along the ray";
            EXPECT_TRUE(Near(ray.GetPoint(along), world, 2e-3f * local.z));
        }
        if (ortho) {
            // A pixel near the top-left corner, where a perspective ray would lean outwards;
            // orthographic rays all stay parallel to the view direction.
            const engine::Ray ray = cam->ScreenPointToRay({10.0f, 590.0f, 0.0f});
            EXPECT_TRUE(Near(ray.direction, cam->transform().forward()));
        }
    }
}

}  // namespace
