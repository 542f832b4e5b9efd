/*
 * Builds small scenes as draw items, billboards and lines, renders them, and compares chosen
 * pixels with colours worked out on the CPU. A typical test fills one pass through frameWith,
 * draws it with renderAndCapture, finds the pixel of a world point with project, and checks it
 * with PixelNear against a lighting or sky formula. The camera sits on the z axis at z = -5 and
 * looks toward +z, so many expected values depend on faces with normal (0, 0, -1). Tests of draw
 * calls, shadow reuse and motion blur depend on the order of their renders, because the renderer
 * carries state from one frame to the next. The last two suites call static Renderer functions and
 * compare plain numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "GlTestFixture.h"
#include "platform/math/Quaternion.h"

namespace app::test {
namespace {

using engine::Color;
using engine::Vector3;

DrawItem item(PrimitiveMesh mesh, Vector3 position, Vector3 scale, Color color,
              Color emission = Color::black()) {
    DrawItem d;
    d.mesh = mesh;
    d.model = engine::Matrix4x4::TRS(position, engine::Quaternion::identity(), scale);
    d.color = color;
    d.emission = emission;
    return d;
}

// Pixel (top-left origin) where a world point lands for the pass.
std::pair<int, int> project(const CameraPass& pass, Vector3 point, int width, int height) {
    // The result is used directly as normalized device coordinates, so MultiplyPoint has to
    // include the divide by w.
    const Vector3 ndc = (pass.camera.projection * pass.camera.view).MultiplyPoint(point);
    // Maps -1..1 onto 0..width and floors to the pixel holding the point, so ndc.x = 0 gives width
    // / 2. Nothing is clamped: a point outside the view yields an index outside the image, so
    // callers must pick visible points.
    const int x = static_cast<int>(std::floor((ndc.x * 0.5f + 0.5f) * static_cast<float>(width)));
    // The sign of y is flipped because image rows count down from the top: ndc.y = 1 lands on row
    // 0.
    const int y = static_cast<int>(std::floor((0.5f - ndc.y * 0.5f) * static_cast<float>(height)));
    return {x, y};
}

class RendererTest : public GlTestFixture {
  protected:
    // Points on the camera's axis project to this centre pixel, so tests with an object at x = y =
    // 0 read it without calling project.
    static constexpr int kCx = kWidth / 2;
    static constexpr int kCy = kHeight / 2;

    // The sky's promise: horizon colour at and below eye level, blending to the top colour by
    // 1 - (1 - h)^4 of the view ray's height h, for the standard level camera.
    static Color skyAt(const Lighting& lighting, int px, int py) {
        // Half of a 60 degree vertical field of view. It must match the projection of the standard
        // pass, or the computed sky drifts away from the drawn one.
        const float tanHalf = std::tan(30.0f * 3.14159265f / 180.0f);
        const float aspect = static_cast<float>(kWidth) / static_cast<float>(kHeight);
        // The added 0.5 takes the ray through the middle of the pixel, where the colour is
        // sampled, rather than through its corner.
        const float nx = (static_cast<float>(px) + 0.5f) / kWidth * 2.0f - 1.0f;
        const float ny = 1.0f - (static_cast<float>(py) + 0.5f) / kHeight * 2.0f;
        // The ray is built in camera space and its y is read as height in the world, which holds
        // only while the camera has no pitch or roll.
        const Vector3 dir = Vector3{nx * tanHalf * aspect, ny * tanHalf, 1.0f}.normalized();
        // Clamping at 0 keeps rays below eye level at the pure horizon colour. At the top centre
        // of the picture dir.y is about 0.5, so below is 0.5 and the top colour gets a weight of 1
        // - 0.0625 = 0.9375.
        const float below = 1.0f - std::max(dir.y, 0.0f);
        return mix(lighting.skyHorizon, lighting.skyTop, 1.0f - below * below * below * below);
    }

    // Puts the items in a single standard pass at index 0, which is why tests reach passes[0] to
    // add billboards, lines or camera settings afterwards.
    RenderFrame frameWith(std::vector<DrawItem> items, Lighting lighting = plainLighting()) {
        RenderFrame frame;
        frame.lighting = lighting;
        frame.passes.push_back(standardPass());
        frame.passes[0].items = std::move(items);
        return frame;
    }
};

TEST_F(RendererTest, LitCubeShowsLambertShadingAgainstTheSkyGradient) {
    struct Case {
        Vector3 lightDirection;
        float lambert;  // on the camera-facing side
    };
    // Lambert is the dot product of the front normal (0, 0, -1) and the reversed light direction.
    // The second light gives 0.5, and the third shines on the back, where the product of -1 is
    // clamped to 0.
    const Case cases[] = {{{0, 0, 1}, 1.0f}, {{0, -0.8660254f, 0.5f}, 0.5f}, {{0, 0, -1}, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lambert " << c.lambert);
        Lighting lighting = plainLighting();
        lighting.direction = c.lightDirection;
        const Color albedo{0.8f, 0.6f, 0.4f, 1.0f};
        // Unequal scales would tilt a naively transformed normal.
        const PixelImage image = renderAndCapture(
            frameWith({item(PrimitiveMesh::Cube, {0, 0, 0}, {2.0f, 1.0f, 0.5f}, albedo)}, lighting));
        keepShot(image, "lit_cube_lambert_" + std::to_string(static_cast<int>(c.lambert * 100)));

        // This is the shading rule used throughout: ambient and direct light are summed first and
        // then scaled by the albedo, so a face turned from the light still shows albedo * ambient.
        const Color lit = albedo * (lighting.ambient + lighting.color * c.lambert);
        EXPECT_TRUE(PixelNear(image, kCx, kCy, lit));
        EXPECT_TRUE(PixelNear(image, 0, 0, skyAt(lighting, 0, 0)));
        EXPECT_TRUE(PixelNear(image, kCx, 0, skyAt(lighting, kCx, 0)));
        // The middle of row kCy is at or just below eye level, so the gradient has not started
        // there and the colour is exactly the horizon's.
        EXPECT_TRUE(PixelNear(image, 2, kCy, lighting.skyHorizon));
        EXPECT_TRUE(PixelNear(image, 2, kHeight - 1, lighting.skyHorizon));
        EXPECT_GT(image.at(kCx, 0).b, image.at(2, kCy).b + 40) << "top of the sky is bluer than the horizon";
    }
}

TEST_F(RendererTest, EveryPrimitiveDrawsSolidAndLitFromItsVisibleSide) {
    // Selects the normal used for the expected colour: Flat is the front face, Round points back
    // at the eye, and Slanted is Round tilted upwards.
    enum class Side { Flat, Round, Slanted };  // how the surface seen at the centre pixel faces
    struct Case {
        PrimitiveMesh mesh;
        float x;
        Side side;
    };
    // The shapes stand 2 units apart and are 1 unit in scale, so they leave gaps and none hides
    // the centre of another.
    const Case cases[] = {
        {PrimitiveMesh::Cube, -5.0f, Side::Flat},      {PrimitiveMesh::Sphere, -3.0f, Side::Round},
        {PrimitiveMesh::Cylinder, -1.0f, Side::Round}, {PrimitiveMesh::Capsule, 1.0f, Side::Round},
        {PrimitiveMesh::Cone, 3.0f, Side::Slanted},    {PrimitiveMesh::Quad, 5.0f, Side::Flat}};
    Lighting lighting = plainLighting();
    // The light comes from above, from the left and from the camera's side. The direction is not
    // of unit length, so toLight is normalized before it enters a dot product. For a flat front
    // face that gives 0.6 / sqrt(1.52), about 0.49.
    lighting.direction = {0.4f, -1.0f, 0.6f};
    const Vector3 toLight = (-lighting.direction).normalized();
    const Color albedo{0.9f, 0.5f, 0.3f, 1.0f};
    const Color groundAlbedo{0.3f, 0.6f, 0.3f, 1.0f};
    std::vector<DrawItem> items;
    for (const Case& c : cases) items.push_back(item(c.mesh, {c.x, 0, 5}, {1, 1, 1}, albedo));
    items.push_back(item(PrimitiveMesh::Plane, {0, -1.5f, 5}, {2, 1, 2}, groundAlbedo));
    RenderFrame frame = frameWith(items, lighting);
    // The sprite and the ribbon hang above the row of shapes, clear of the pixels checked below.
    frame.passes[0].billboards.push_back({{-2, 2, 4}, 1.0f, {1.0f, 0.9f, 0.3f, 0.9f}});
    frame.passes[0].lines.push_back(
        {{{-6, 1.5f, 6}, {0, 2.5f, 6}, {6, 1.5f, 6}}, 0.15f, {0.2f, 0.9f, 1.0f, 0.8f}});
    const PixelImage image = renderAndCapture(frame);
    keepShot(image, "primitives");

    const Vector3 eye = standardPass().camera.position;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mesh " << meshIndex(c.mesh));
        const Vector3 centre{c.x, 0, 5};
        // The ray to the centre is level, so round sides face straight back along it.
        const Vector3 back = (eye - centre).normalized();
        // For the cone the outward part has length 1 and the upward part 0.5, which is the normal
        // of a side whose radius grows by 0.5 for each unit of height.
        const Vector3 normal = c.side == Side::Flat    ? Vector3{0, 0, -1}
                               : c.side == Side::Round ? back
                                                       : Vector3{back.x, 0.5f, back.z}.normalized();
        const float lambert = std::max(Vector3::Dot(normal, toLight), 0.0f);
        // The centre lies inside a solid shape, but the same ray meets the visible surface first,
        // so its pixel shows that surface. The tolerance of 4 leaves room for curved sides
        // approximated by triangles.
        const auto [x, y] = project(standardPass(), centre, kWidth, kHeight);
        EXPECT_TRUE(PixelNear(image, x, y, albedo * (lighting.ambient + lighting.color * lambert), 4));
    }
    const float groundLambert = Vector3::Dot({0, 1, 0}, toLight);
    // The light travels toward +z, so the shadows of the shapes fall away from the camera and the
    // ground at z = 2 keeps its full direct light.
    const auto [gx, gy] = project(standardPass(), {0, -1.5f, 2}, kWidth, kHeight);
    EXPECT_TRUE(PixelNear(image, gx, gy, groundAlbedo * (lighting.ambient + lighting.color * groundLambert)))
        << "the plane faces up";
}

TEST_F(RendererTest, TheSunShowsWhereTheLightComesFromAndCloudsBreakUpTheSky) {
    Lighting lighting = plainLighting();
    lighting.sunInSky = true;
    lighting.color = {1.0f, 0.95f, 0.85f, 1.0f};
    // Light travelling toward the camera from 10 degrees above the horizon ahead.
    const float rise = 10.0f * 3.14159265f / 180.0f;
    // The direction is the way the light travels, so the sun itself stands the opposite way, at
    // (0, sin, cos) as seen from the camera.
    lighting.direction = {0.0f, -std::sin(rise), -std::cos(rise)};
    // The sun is a direction, not a place. Stepping 100 units along it from the camera gives a
    // point on the same ray, and any other distance would give the same pixel.
    const auto [sunX, sunY] = project(
        standardPass(), Vector3{0, std::sin(rise), std::cos(rise)} * 100.0f + standardPass().camera.position,
        kWidth, kHeight);

    // With no items in the pass, nothing can cover the sky.
    const PixelImage sunny = renderAndCapture(frameWith({}, lighting));
    keepShot(sunny, "sky_sun");
    const Rgba8 sun = sunny.at(sunX, sunY);
    // Taking the smallest of the three channels demands that red, green and blue are all high, so
    // a bright but coloured spot would fail.
    EXPECT_GT(std::min({sun.r, sun.g, sun.b}), 235) << "a white disc";
    EXPECT_TRUE(PixelNear(sunny, 0, 0, skyAt(lighting, 0, 0), 10)) << "far from the sun, the plain sky";
    EXPECT_GT(sunny.at(sunX + 30, sunY).r, skyAt(lighting, sunX + 30, sunY).r * 255 + 10)
        << "a glow around it";

    // Switching the sun off gives back the plain gradient at the same pixel. It stays off for the
    // cloud checks, so any whitening there comes from the clouds.
    lighting.sunInSky = false;
    EXPECT_TRUE(
        PixelNear(renderAndCapture(frameWith({}, lighting)), sunX, sunY, skyAt(lighting, sunX, sunY)));

    // Clouds: grey-white patches over the blue, more of them as the cover grows.
    const auto cloudyShare = [&](float cover) {
        // The lambda holds lighting by reference, so the cover set here stays until the next call
        // overwrites it.
        lighting.cloudCover = cover;
        const PixelImage image = renderAndCapture(frameWith({}, lighting));
        keepShot(image, "sky_clouds_" + std::to_string(static_cast<int>(cover * 100)));
        int cloudy = 0;
        int total = 0;
        // Samples every second pixel in the top quarter of the picture, well above the horizon.
        for (int y = 0; y < kCy / 2; y += 2)
            for (int x = 0; x < kWidth; x += 2, ++total) {
                const Rgba8 p = image.at(x, y);
                // Red tells clouds from sky because grey-white raises it above the blue gradient.
                // The comparison is made per pixel, since the clear sky itself changes with
                // height.
                if (p.r > skyAt(lighting, x, y).r * 255.0f + 30.0f) ++cloudy;  // whiter than the clear sky
            }
        return static_cast<float>(cloudy) / static_cast<float>(total);
    };
    // Exact equality is meant: without cover, not one sampled pixel may pass the threshold.
    EXPECT_EQ(cloudyShare(0.0f), 0.0f);
    const float some = cloudyShare(0.4f);
    EXPECT_GT(some, 0.08f);
    EXPECT_LT(some, 0.7f) << "patches, not a flat sheet";
    EXPECT_GT(cloudyShare(0.9f), some + 0.2f);
}

TEST_F(RendererTest, FogBlendsFarCubeTowardFogColourButSparesNearOnes) {
    const Color fogColours[] = {{0.05f, 0.05f, 0.05f, 1.0f}, {0.9f, 0.2f, 0.7f, 1.0f}};
    for (const Color& fog : fogColours) {
        SCOPED_TRACE(fog.ToHex());
        Lighting lighting = plainLighting();
        lighting.fogColor = fog;
        // The fog weight grows linearly from start to end, so a surface 55 units away gets (55 -
        // 10) / (100 - 10) = 0.5.
        lighting.fogStart = 10.0f;
        lighting.fogEnd = 100.0f;
        const Color albedo{0.2f, 0.8f, 0.4f, 1.0f};
        // There is no lambert factor because plainLighting shines straight onto the front face,
        // where it is 1.
        const Color lit = albedo * (lighting.ambient + lighting.color);

        // Front face 55 units away: halfway between fog start and end.
        const PixelImage far = renderAndCapture(
            frameWith({item(PrimitiveMesh::Cube, {0, 0, 55}, {20, 20, 10}, albedo)}, lighting));
        keepShot(far, "fog_far_cube_" + fog.ToHex().substr(1, 6));
        EXPECT_TRUE(PixelNear(far, kCx, kCy, mix(lit, fog, 0.5f)));

        const PixelImage near =
            renderAndCapture(frameWith({item(PrimitiveMesh::Cube, {0, 0, 0}, {1, 1, 1}, albedo)}, lighting));
        // This front face is 4.5 units away, nearer than fogStart, so its weight stays at 0 and
        // the lit colour must come through unchanged.
        EXPECT_TRUE(PixelNear(near, kCx, kCy, lit));
    }
}

TEST_F(RendererTest, EmissionIsAddedEvenWhereNoLightFalls) {
    Lighting lighting = plainLighting();
    lighting.direction = {0, 0, -1};  // lights the far side only
    const Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    const Color glow{0.2f, 0.7f, 0.3f, 1.0f};
    const PixelImage image =
        renderAndCapture(frameWith({item(PrimitiveMesh::Cube, {-1, 0, 0}, {1, 1, 1}, grey, glow),
                                    item(PrimitiveMesh::Cube, {1, 0, 0}, {1, 1, 1}, grey)},
                                   lighting));
    keepShot(image, "emission");
    // The cubes stand off the axis, so the point is taken on the front face at z = -0.5. The depth
    // matters, because a cube's centre would project to a different pixel.
    const auto [gx, gy] = project(standardPass(), {-1, 0, -0.5f}, kWidth, kHeight);
    const auto [px, py] = project(standardPass(), {1, 0, -0.5f}, kWidth, kHeight);
    // Emission is added after shading and is not scaled by the albedo or the light. The second
    // cube lacks it and shows that one item's glow does not leak into another.
    EXPECT_TRUE(PixelNear(image, gx, gy, grey * lighting.ambient + glow));
    EXPECT_TRUE(PixelNear(image, px, py, grey * lighting.ambient));
}

TEST_F(RendererTest, BlendedItemsDrawFarToNearWhateverOrderTheyCome) {
    const Color red{1, 0, 0, 0.5f};
    const Color blue{0, 0, 1, 0.5f};
    Lighting lighting = plainLighting();
    // With no ambient and a white light falling straight on, the shading factor is 1 and each quad
    // shows exactly its own colour, which keeps the blend arithmetic below simple.
    lighting.ambient = Color::black();
    lighting.color = Color::white();
    const DrawItem nearRed = item(PrimitiveMesh::Quad, {0, 0, 0}, {2, 2, 1}, red);
    const DrawItem farBlue = item(PrimitiveMesh::Quad, {0, 0, 2}, {2, 2, 1}, blue);
    // An opaque cube in front of the lower half hides the quads there.
    const DrawItem wall = item(PrimitiveMesh::Cube, {0, -1, -1}, {3, 1, 0.2f}, Color::white());
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near given first" : "far given first");
        // The wall's place in the list changes too, so the opaque item must hide the quads whether
        // it is given before or after a blended one.
        std::vector<DrawItem> items =
            nearFirst ? std::vector{wall, nearRed, farBlue} : std::vector{farBlue, wall, nearRed};
        const PixelImage image = renderAndCapture(frameWith(items, lighting));
        keepShot(image, nearFirst ? "blend_near_first" : "blend_far_first");
        // At y = 0.5 the ray passes above the wall, whose top is at -0.5, and crosses both quads:
        // it reaches y = 0.7 at the far one, which extends to 1.
        const auto [x, y] = project(standardPass(), {0, 0.5f, 0}, kWidth, kHeight);
        const Color behind = skyAt(lighting, x, y);
        // Blending the far quad first leaves 0.5 red, 0.25 blue and 0.25 sky. The wrong order
        // would swap the red and blue shares, so this pixel reveals it.
        const Color expected = Color{1, 0, 0, 1} * 0.5f + (Color{0, 0, 1, 1} * 0.5f + behind * 0.5f) * 0.5f;
        EXPECT_TRUE(PixelNear(image, x, y, expected));
        // The wall is 0.2 deep and centred at z = -1, which puts its front face at -1.1.
        const auto [wx, wy] = project(standardPass(), {0, -1, -1.1f}, kWidth, kHeight);
        EXPECT_TRUE(PixelNear(image, wx, wy, Color::white()));
    }
}

TEST_F(RendererTest, OpaqueItemsShareOneDrawCallPerMesh) {
    std::vector<DrawItem> items;
    for (int i = 0; i < 100; ++i) {
        items.push_back(item(PrimitiveMesh::Cube, {i * 0.1f - 5, 2, 10}, {0.1f, 0.1f, 0.1f}, Color::red()));
    }
    for (int i = 0; i < 50; ++i) {
        items.push_back(
            item(PrimitiveMesh::Sphere, {i * 0.2f - 5, -2, 10}, {0.1f, 0.1f, 0.1f}, Color::green()));
    }
    RenderFrame frame = frameWith(items);
    renderAndCapture(frame);
    EXPECT_EQ(renderer().stats().drawCalls, 3 + 1) << "sky + cubes + spheres, and one for all shadow casters";
    EXPECT_EQ(renderer().stats().shadowCasters, 150);
    EXPECT_EQ(renderer().stats().items, 150);

    // Blended cube, sphere, cube by depth: three runs, since a run may not reorder items.
    frame.passes[0].items.push_back(item(PrimitiveMesh::Cube, {0, 0, 3}, {1, 1, 1}, {1, 1, 1, 0.5f}));
    frame.passes[0].items.push_back(item(PrimitiveMesh::Sphere, {0, 0, 2}, {1, 1, 1}, {1, 1, 1, 0.5f}));
    frame.passes[0].items.push_back(item(PrimitiveMesh::Cube, {0, 0, 1}, {1, 1, 1}, {1, 1, 1, 0.5f}));
    frame.passes[0].billboards.push_back({{0, 0, 0}, 1.0f, Color::white()});
    frame.passes[0].lines.push_back({{{-1, 0, 0}, {1, 0, 0}}, 0.1f, Color::white()});
    renderAndCapture(frame);
    // The sum reads: sky, cubes and spheres, then the shadow map, the three blended runs, the
    // billboards and the lines.
    EXPECT_EQ(renderer().stats().drawCalls, 3 + 1 + 3 + 1 + 1);
    EXPECT_EQ(renderer().stats().shadowCasters, 150) << "blended items cast no shadow";
    // A scene that stood still keeps its shadow map.
    renderAndCapture(frame);
    // The frame is unchanged, so the single shadow call drops out. The caster count still reports
    // 150, because it describes the map in use and not the work done in this frame.
    EXPECT_EQ(renderer().stats().drawCalls, 3 + 3 + 1 + 1);
    EXPECT_EQ(renderer().stats().shadowCasters, 150);
    // The 150 opaque and 3 blended items; the billboard and the line have counters of their own.
    EXPECT_EQ(renderer().stats().items, 153);

    // A caster that moves redraws the map.
    frame.passes[0].items[0].model =
        engine::Matrix4x4::TRS({-5, 2.5f, 10}, engine::Quaternion::identity(), {0.1f, 0.1f, 0.1f});
    renderAndCapture(frame);
    // Changing one matrix among 150 casters is enough to bring the shadow call back.
    EXPECT_EQ(renderer().stats().drawCalls, 3 + 1 + 3 + 1 + 1);
    EXPECT_EQ(renderer().stats().billboards, 1);
    EXPECT_EQ(renderer().stats().lines, 1);
}

TEST_F(RendererTest, ABoxCastsASoftShadowOnTheGroundEvenFromOutsideTheView) {
    const Color groundAlbedo{0.8f, 0.8f, 0.8f, 1.0f};
    // Added to the ground points in the table, which are written with y = 0.
    const Vector3 down = {0, -1.5f, 0};  // ground height
    struct Case {
        const char* name;
        Vector3 lightDirection;
        DrawItem caster;
        Vector3 shadowed;  // ground points
        Vector3 lit;
        float edgeZ;  // the shadow's side edge at x = 0.5 is scanned at this depth
        // The default lets a case leave the scale out; only the vast ground sets its own.
        float groundScale = 4.0f;
    };
    // The box stands on the ground and is 2 high, so light falling at 45 degrees stretches its
    // shadow 2 units toward the camera, from z = 4.5 to 2.5, and z = 3.5 is in the middle. The
    // pillar is 20 high and its shadow runs forward from z = -6.5 to 13.5, past the tested z = 3.
    // Both are 1 wide, which puts the side edges at x = -0.5 and 0.5.
    const Case cases[] = {
        // Light toward the camera: the box's shadow falls in front of it.
        {"box",
         {0, -1, -1},
         item(PrimitiveMesh::Cube, {0, -0.5f, 5}, {1, 2, 1}, Color::red()),
         {0, 0, 3.5f},
         {2, 0, 3.5f},
         3.5f},
        // A ground face whose corners lie far outside the covered square still shows it.
        {"box on a vast ground",
         {0, -1, -1},
         item(PrimitiveMesh::Cube, {0, -0.5f, 5}, {1, 2, 1}, Color::red()),
         {0, 0, 3.5f},
         {2, 0, 3.5f},
         3.5f,
         200.0f},
        // A pillar behind the camera, out of its view, still shades the ground it can see.
        {"pillar behind the camera",
         {0, -1, 1},
         item(PrimitiveMesh::Cube, {0, 8.5f, -7}, {1, 20, 1}, Color::red()),
         {0, 0, 3},
         {3, 0, 3},
         3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lighting lighting = plainLighting();
        lighting.direction = c.lightDirection.normalized();
        // Each light falls at 45 degrees, so the ground receives about 0.707 of the direct light.
        const float lambert = Vector3::Dot({0, 1, 0}, (-lighting.direction).normalized());
        const Color lit = groundAlbedo * (lighting.ambient + lighting.color * lambert);
        const Color shade = groundAlbedo * lighting.ambient;
        std::vector<DrawItem> items = {
            item(PrimitiveMesh::Plane, {0, -1.5f, 5}, {c.groundScale, 1, c.groundScale}, groundAlbedo),
            c.caster};
        const PixelImage image = renderAndCapture(frameWith(items, lighting));
        // c refers to the array element itself, so the pointer difference is the case's index and
        // gives each shot its own name.
        keepShot(image, "shadow_" + std::to_string(&c - cases));

        const auto [sx, sy] = project(standardPass(), c.shadowed + down, kWidth, kHeight);
        EXPECT_TRUE(PixelNear(image, sx, sy, shade, 4)) << "in the shadow only the ambient light is left";
        const auto [lx, ly] = project(standardPass(), c.lit + down, kWidth, kHeight);
        EXPECT_TRUE(PixelNear(image, lx, ly, lit, 4));

        // Across the edge the ground steps from shade to light over several pixels, not one.
        const auto [x0, y0] = project(standardPass(), Vector3{0, 0, c.edgeZ} + down, kWidth, kHeight);
        // Both ends share height and depth and therefore the same pixel row, so scanning row y0
        // from x = 0 to 1.2 crosses the edge at 0.5 once.
        const auto [x1, y1] = project(standardPass(), Vector3{1.2f, 0, c.edgeZ} + down, kWidth, kHeight);
        int between = 0;
        for (int x = x0; x <= x1; ++x) {
            const int v = image.at(x, y0).g;
            // A pixel counts only when it is more than 6 levels away from both full shade and full
            // light, so small rounding differences are not taken for a soft edge.
            if (v > std::lround(shade.g * 255) + 6 && v < std::lround(lit.g * 255) - 6) ++between;
        }
        EXPECT_GE(between, 3) << "a soft edge";
        EXPECT_LE(between, 16) << "but still a sharp shadow";

        // The scene stays the same and only the distance changes, so the point that was shaded
        // must now show the fully lit colour.
        lighting.shadowDistance = 0.0f;
        const PixelImage off = renderAndCapture(frameWith(items, lighting));
        EXPECT_TRUE(PixelNear(off, sx, sy, lit, 4)) << "no shadows when their distance is 0";
    }
}

TEST_F(RendererTest, ShadowsFollowABoxThatKeepsMovingWhileStillOnesKeepTheirs) {
    const Color groundAlbedo{0.8f, 0.8f, 0.8f, 1.0f};
    Lighting lighting = plainLighting();
    lighting.direction = Vector3{0, -1, -1}.normalized();
    const float lambert = Vector3::Dot({0, 1, 0}, (-lighting.direction).normalized());
    const Color lit = groundAlbedo * (lighting.ambient + lighting.color * lambert);
    const Color shade = groundAlbedo * lighting.ambient;
    // A box at (x, -0.5, 5) shades the ground at (x, -1.5, 3.5).
    const auto groundAt = [&](float x) { return project(standardPass(), {x, -1.5f, 3.5f}, kWidth, kHeight); };
    // The order matters: the loop moves items[2], and items[1] stays where it is until the last
    // step.
    std::vector<DrawItem> items = {
        item(PrimitiveMesh::Plane, {0, -1.5f, 5}, {4, 1, 4}, groundAlbedo),
        item(PrimitiveMesh::Cube, {-2.5f, -0.5f, 5}, {1, 2, 1}, Color::red()),
        item(PrimitiveMesh::Cube, {3, -0.5f, 5}, {1, 2, 1}, Color::blue()),
    };
    // Its first moves are drawn with the whole map, the later ones over the still casters.
    PixelImage image;
    // The first position equals the one given above, so nothing has moved yet on the first round.
    for (const float x : {3.0f, 2.5f, 2.0f, 1.5f, 1.0f, 0.0f}) {
        SCOPED_TRACE(testing::Message() << "moving box at " << x);
        items[2].model = engine::Matrix4x4::TRS({x, -0.5f, 5}, engine::Quaternion::identity(), {1, 2, 1});
        image = renderAndCapture(frameWith(items, lighting));
        const auto [mx, my] = groundAt(x);
        EXPECT_TRUE(PixelNear(image, mx, my, shade, 4)) << "under the moving box";
        const auto [sx, sy] = groundAt(-2.5f);
        EXPECT_TRUE(PixelNear(image, sx, sy, shade, 4)) << "under the still box";
        // The first round has no earlier position to look at, so the check starts with the second.
        if (x < 3.0f) {
            // The shadow now ends at x + 0.5, and 0.3 more clears its soft edge. The point was
            // still covered before the move: going from 1 to 0 it is 0.8, inside the old span of
            // 0.5 to 1.5.
            const auto [ox, oy] = groundAt(x + 0.5f + 0.3f);
            EXPECT_TRUE(PixelNear(image, ox, oy, lit, 4)) << "where the moving box was";
        }
        // The ground counts as a caster along with the two boxes, and the number stays the same
        // however much of the map is redrawn.
        EXPECT_EQ(renderer().stats().shadowCasters, 3);
    }
    keepShot(image, "shadow_moving_box");

    // The still box moving too puts it back in the full draw, and its old shadow goes.
    items[1].model = engine::Matrix4x4::TRS({-1.5f, -0.5f, 5}, engine::Quaternion::identity(), {1, 2, 1});
    image = renderAndCapture(frameWith(items, lighting));
    const auto [nx, ny] = groundAt(-1.5f);
    EXPECT_TRUE(PixelNear(image, nx, ny, shade, 4));
    // The old shadow covered x from -3 to -2 and the new one covers -2 to -1, so -2.7 was dark
    // before and has to be lit now.
    const auto [ox, oy] = groundAt(-2.7f);
    EXPECT_TRUE(PixelNear(image, ox, oy, lit, 4));
}

TEST_F(RendererTest, PaintedSurfacesShowWindowPanesRoadGrainAndMovingWater) {
    using engine::SurfacePattern;
    // Takes the item by value, so the unpainted original remains available for the plain
    // comparison.
    const auto painted = [](DrawItem d, SurfacePattern surface) {
        d.surface = surface;
        return d;
    };
    // Brightness along one pixel row: its spread, and how often it drops into a dark band.
    struct RowStats {
        int spread = 0;
        int darkBands = 0;
    };
    // The first loop finds the darkest and brightest green value and the second counts bands
    // against them. It needs x0 <= x1, since an empty range would leave lo and hi at their
    // starting values.
    const auto row = [](const PixelImage& image, int y, int x0, int x1) {
        int lo = 255, hi = 0;
        for (int x = x0; x <= x1; ++x) {
            lo = std::min<int>(lo, image.at(x, y).g);
            hi = std::max<int>(hi, image.at(x, y).g);
        }
        RowStats stats{hi - lo, 0};
        bool dark = false;
        for (int x = x0; x <= x1; ++x) {
            // Dark means the lowest third of the row's own range: with values from 60 to 180 the
            // limit is 100. On a perfectly even row the limit equals lo, nothing is below it, and
            // no band is counted.
            const bool now = image.at(x, y).g < lo + (hi - lo) / 3;
            // Only the step from light into dark is counted, so a band several pixels wide adds
            // one.
            if (now && !dark) ++stats.darkBands;
            dark = now;
        }
        return stats;
    };

    // A wall 8 units wide facing the camera: panes 1.6 wide, so about five frames cross a row.
    const DrawItem wall = item(PrimitiveMesh::Cube, {0.3f, 0.4f, 5}, {8, 3, 0.5f}, {0.55f, 0.7f, 0.85f, 1});
    // The wall is 0.5 deep and centred at z = 5, so its front is at 4.75. The ends stop half a
    // unit or more inside the wall to keep the sky out of the row.
    const auto [wx0, wy] = project(standardPass(), {-3.5f, 0.4f, 4.75f}, kWidth, kHeight);
    const auto [wx1, wy1] = project(standardPass(), {3.5f, 0.4f, 4.75f}, kWidth, kHeight);
    const RowStats plainWall = row(renderAndCapture(frameWith({wall})), wy, wx0, wx1);
    const PixelImage windows = renderAndCapture(frameWith({painted(wall, SurfacePattern::Windows)}));
    keepShot(windows, "surface_windows");
    const RowStats paned = row(windows, wy, wx0, wx1);
    // The unpainted wall is the control: its even colour shows that the spread measured with panes
    // comes from the pattern and not from the lighting.
    EXPECT_LE(plainWall.spread, 2);
    EXPECT_GT(paned.spread, 40);
    // The row spans 7 units, or about 4.4 panes of 1.6, so the count depends on where the frames
    // fall and a range is accepted.
    EXPECT_GE(paned.darkBands, 4);
    EXPECT_LE(paned.darkBands, 6);

    // Ground seen from above its level: the road is grainy, plain ground is even.
    Lighting lighting = plainLighting();
    lighting.direction = Vector3{0, -1, -1}.normalized();
    const DrawItem ground = item(PrimitiveMesh::Plane, {0, -1.5f, 5}, {4, 1, 4}, {0.4f, 0.4f, 0.42f, 1});
    const auto [gx0, gy] = project(standardPass(), {-2, -1.5f, 3}, kWidth, kHeight);
    const auto [gx1, gy1] = project(standardPass(), {2, -1.5f, 3}, kWidth, kHeight);
    EXPECT_LE(row(renderAndCapture(frameWith({ground}, lighting)), gy, gx0, gx1).spread, 2);
    const PixelImage road = renderAndCapture(frameWith({painted(ground, SurfacePattern::Road)}, lighting));
    keepShot(road, "surface_road");
    EXPECT_GE(row(road, gy, gx0, gx1).spread, 6);

    // Water under a sun low ahead glints, and its ripples move with the clock.
    RenderFrame water = frameWith({painted(ground, SurfacePattern::Water)}, lighting);
    // A slope of 0.3 puts the sun about 17 degrees above the horizon, shining toward the camera,
    // so the water can reflect it to the eye.
    water.lighting.direction = Vector3{0, -0.3f, -1}.normalized();
    water.seconds = 1.0f;
    const PixelImage early = renderAndCapture(water);
    // Only the clock changes between the two renders, so a difference between the images comes
    // from the animation.
    water.seconds = 3.0f;
    const PixelImage late = renderAndCapture(water);
    keepShot(late, "surface_water");
    int glints = 0;
    int moved = 0;
    // Starts 10 rows below the centre to leave out the horizon, and samples every second pixel in
    // both directions.
    for (int y = kCy + 10; y < kHeight; y += 2)
        for (int x = 0; x < kWidth; x += 2) {
            // The comparison adds 0 or 1. Requiring the smallest channel to exceed 200 counts
            // near-white glints and leaves out merely bluish water.
            glints += std::min({late.at(x, y).r, late.at(x, y).g, late.at(x, y).b}) > 200;
            moved += std::abs(late.at(x, y).g - early.at(x, y).g) > 8;
        }
    EXPECT_GT(glints, 5) << "sun glints";
    EXPECT_GT(moved, 200) << "ripples move";
}

TEST_F(RendererTest, BillboardsAndRibbonsFaceTheCameraFromAnyAngle) {
    CameraPass pass = standardPass();
    // Position and view describe the same camera and have to be changed together. The projection
    // of the standard pass is kept.
    pass.camera.position = {6, 3, -4};
    pass.camera.view = engine::Matrix4x4::LookAt(pass.camera.position, {0, 0, 0});
    const Color orange{1.0f, 0.5f, 0.0f, 1.0f};
    const Color cyan{0.0f, 0.8f, 0.9f, 1.0f};
    pass.billboards.push_back({{0, 0, 0}, 1.0f, orange});
    pass.lines.push_back({{{-3, -1.5f, 0}, {0, -1.5f, 0}, {3, -1.5f, 0}}, 0.4f, cyan});
    RenderFrame frame;
    frame.lighting = plainLighting();
    frame.passes.push_back(pass);
    const PixelImage image = renderAndCapture(frame);
    keepShot(image, "billboard_ribbon");

    // Projects with the altered pass, as the standard camera would give another pixel. The
    // expected colours carry no light factor, because sprites and ribbons show their own colour.
    const auto [bx, by] = project(pass, {0, 0, 0}, kWidth, kHeight);
    EXPECT_TRUE(PixelNear(image, bx, by, orange));
    const auto [lx, ly] = project(pass, {1.5f, -1.5f, 0}, kWidth, kHeight);
    EXPECT_TRUE(PixelNear(image, lx, ly, cyan));
    // The sprite is round: its square's corner stays sky.
    const auto [cx, cy] = project(pass, {0, 0, 0}, kWidth, kHeight);
    // The offset goes 14 pixels right and 14 up, diagonally away from the sprite's centre. The
    // orange has a full red channel of 255, so a lower red there means that the sprite does not
    // cover the pixel.
    const Rgba8 corner = image.at(cx + 14, cy - 14);
    EXPECT_LT(corner.r, 250) << "corner of the billboard square should not be the sprite colour";
}

TEST_F(RendererTest, GlowingParticlesAddTheirLightWhereCoveringOnesHideWhatIsBehind) {
    const Color wall{0.4f, 0.4f, 0.8f, 1.0f};
    const Color litWall = wall * (plainLighting().ambient + plainLighting().color);
    for (const bool glow : {false, true}) {
        SCOPED_TRACE(glow ? "glow" : "covering");
        RenderFrame frame = frameWith({item(PrimitiveMesh::Cube, {0, 0, 5}, {10, 10, 1}, wall)});
        frame.passes[0].billboards.push_back({{0, 0, 0}, 2.0f, {0.6f, 0.3f, 0.0f, 1.0f}, glow});
        const PixelImage image = renderAndCapture(frame);
        // A glowing sprite adds its colour to the wall, while a covering one with alpha 1 replaces
        // it. The addend has alpha 0 so that the expected alpha stays that of the wall.
        const Color expected = glow ? litWall + Color{0.6f, 0.3f, 0.0f, 0.0f} : Color{0.6f, 0.3f, 0.0f, 1.0f};
        EXPECT_TRUE(PixelNear(image, kCx, kCy, expected, 4));
    }
}

TEST_F(RendererTest, LaterPassDrawsOnlyInsideItsViewport) {
    RenderFrame frame = frameWith({item(PrimitiveMesh::Cube, {0, 0, 0}, {1, 1, 1}, Color::white())});
    // The pass is made for the size of its viewport. Both sides are divided by 4, so the aspect
    // ratio stays the same.
    CameraPass corner = standardPass(kWidth / 4, kHeight / 4);
    // The four values are x, y, width and height as fractions of the picture, here the top right
    // corner.
    corner.camera.viewport[0] = 0.75f;
    corner.camera.viewport[1] = 0.75f;
    corner.camera.viewport[2] = 0.25f;
    corner.camera.viewport[3] = 0.25f;
    const Color glow{0.1f, 0.9f, 0.2f, 1.0f};
    // Black albedo cancels the light, so the cube shows exactly its emission.
    corner.items.push_back(item(PrimitiveMesh::Cube, {0, 0, 0}, {2, 2, 2}, Color::black(), glow));
    frame.passes.push_back(corner);
    const PixelImage image = renderAndCapture(frame);
    keepShot(image, "corner_viewport");
    // Viewport y counts up from the bottom; image rows from the top.
    EXPECT_TRUE(PixelNear(image, kWidth * 7 / 8, kHeight / 8, glow));
    EXPECT_TRUE(PixelNear(image, kWidth * 3 / 4 - 2, kHeight / 8,
                          skyAt(frame.lighting, kWidth * 3 / 4 - 2, kHeight / 8)));
    EXPECT_EQ(renderer().stats().passes, 2);
}

TEST_F(RendererTest, ShakeShiftsThePictureByAFractionOfTheViewport) {
    // The cube is small enough for the shift to carry it off the centre pixel, which can then show
    // sky.
    RenderFrame frame = frameWith({item(PrimitiveMesh::Cube, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, Color::white())});
    frame.passes[0].camera.shake[0] = 0.25f;
    frame.passes[0].camera.shake[1] = -0.125f;
    const PixelImage image = renderAndCapture(frame);
    const Color lit = Color::white() * (frame.lighting.ambient + frame.lighting.color);
    // Positive x moves the picture right. Negative y moves it down, which is a larger row number
    // in the image.
    EXPECT_TRUE(PixelNear(image, kCx + kWidth / 4, kCy + kHeight / 8, lit));
    // The sky moves with everything else.
    EXPECT_TRUE(PixelNear(image, kCx, kCy, skyAt(frame.lighting, kCx - kWidth / 4, kCy - kHeight / 8)));
}

TEST_F(RendererTest, MotionBlurKeepsAShareOfThePreviousFrame) {
    const Color white{1, 1, 1, 1};
    // Black albedo with white emission makes the cube pure white under any light, so a pixel's
    // brightness directly tells the cube's share in the blend.
    auto frameAt = [&](float x, float blur) {
        RenderFrame frame =
            frameWith({item(PrimitiveMesh::Cube, {x, 0, 0}, {1, 1, 1}, Color::black(), white)});
        frame.passes[0].camera.motionBlur = blur;
        return frame;
    };
    const auto [oldX, oldY] = project(standardPass(), {-1.5f, 0, -0.5f}, kWidth, kHeight);
    const auto [newX, newY] = project(standardPass(), {1.5f, 0, -0.5f}, kWidth, kHeight);
    // Both checked points are at eye level, where the sky is the plain horizon colour.
    const Color sky = plainLighting().skyHorizon;

    // This frame leaves the cube at full strength at the old place. It must come first, as the
    // next one blends with it.
    renderAndCapture(frameAt(-1.5f, 0.5f));
    const PixelImage moved = renderAndCapture(frameAt(1.5f, 0.5f));
    keepShot(moved, "motion_blur");
    EXPECT_TRUE(PixelNear(moved, oldX, oldY, mix(sky, white, 0.5f))) << "a ghost where it was";
    EXPECT_TRUE(PixelNear(moved, newX, newY, mix(sky, white, 0.5f))) << "half there where it is";
    // Holding still, the ghost keeps fading and the cube keeps filling in.
    const PixelImage held = renderAndCapture(frameAt(1.5f, 0.5f));
    // Each frame keeps half of the previous result: the ghost goes from 0.5 to 0.25, and the cube
    // from 0.5 to 0.5 + 0.25 = 0.75.
    EXPECT_TRUE(PixelNear(held, oldX, oldY, mix(sky, white, 0.25f)));
    EXPECT_TRUE(PixelNear(held, newX, newY, mix(sky, white, 0.75f)));

    // With blur 0 the frame before must leave no trace, so the cube is first drawn at the old
    // place again and then checked to be gone.
    renderAndCapture(frameAt(-1.5f, 0.0f));
    const PixelImage sharp = renderAndCapture(frameAt(1.5f, 0.0f));
    EXPECT_TRUE(PixelNear(sharp, oldX, oldY, sky));
}

TEST_F(RendererTest, UnknownMeshKindIsRejectedNamingTheItem) {
    // The valid item comes first, so the message has to name index 1, which shows that items are
    // counted from 0.
    RenderFrame frame =
        frameWith({item(PrimitiveMesh::Cube, {0, 0, 0}, {1, 1, 1}, Color::white()),
                   item(static_cast<PrimitiveMesh>(42), {0, 0, 0}, {1, 1, 1}, Color::white())});
    try {
        renderer().render(frame, kWidth, kHeight);
        FAIL() << "expected std::invalid_argument";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "render: draw item 1 has unknown mesh kind 42");
    }
}

// Checks the polygon in two ways: its corner count, and a grid of screen points whose own view
// rays decide whether they belong to the sky.
TEST(RendererSky, PolygonCoversExactlyTheScreenWhereRaysClimb) {
    struct Case {
        const char* name;
        glm::vec3 forward;
        glm::vec3 up;
        int minCorners;  // 0: no sky shows
        int maxCorners;
    };
    // A level view needs the upper half of the screen and an upward one the whole of it, so both
    // give 4 corners. Looking about 81 degrees down, no ray in a 60 degree field climbs. A tilted
    // horizon can cut off a triangle, a quadrilateral or a pentagon.
    const Case cases[] = {
        {"level", {0, 0, 1}, {0, 1, 0}, 4, 4},
        {"looking down", {0, -1, 0.15f}, {0, 1, 0}, 0, 0},
        {"looking up", {0, 1, 0.15f}, {0, 1, 0}, 4, 4},
        {"rolled", {0, 0.1f, 1}, {0.5f, 0.87f, 0}, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), c.forward, c.up);
        const glm::mat4 inverse =
            glm::inverse(glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 500.0f) * view);
        // Each corner is an x, y pair in normalized device coordinates, so the buffer holds two
        // floats for each possible corner.
        float corners[Renderer::kSkyCorners * 2];
        const int count = Renderer::skyPolygon(glm::value_ptr(inverse), corners);
        EXPECT_GE(count, c.minCorners);
        EXPECT_LE(count, c.maxCorners);
        // Points clearly above or below the horizon fall inside or outside the fan.
        for (int iy = 0; iy <= 20; ++iy)
            for (int ix = 0; ix <= 20; ++ix) {
                const float x = ix / 10.0f - 1.0f;
                const float y = iy / 10.0f - 1.0f;
                const glm::vec4 far = inverse * glm::vec4(x, y, 1.0f, 1.0f);
                // The camera is at the origin, so the far-plane point is itself the ray's
                // direction. Normalizing makes the divide by w unnecessary, but a negative w would
                // reverse the ray, so its sign is applied.
                const float climb = glm::normalize(glm::vec3(far) * (far.w < 0.0f ? -1.0f : 1.0f)).y;
                // Rays within about 1 degree of the horizon are skipped, because rounding could
                // put them on either side of the polygon's edge.
                if (std::fabs(climb) < 0.02f) continue;
                // Fewer than three corners enclose no area, so each point then counts as outside.
                bool inside = count >= 3;
                for (int i = 0; i < count && inside; ++i) {
                    const float* a = corners + i * 2;
                    const float* b = corners + ((i + 1) % count) * 2;
                    // The cross product is positive when the point lies left of the edge from a to
                    // b. Testing each edge this way works for a convex polygon with
                    // counter-clockwise corners. The small negative limit accepts grid points on
                    // the screen border, which lie right on an edge.
                    const float cross = (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]);
                    inside = cross >= -1e-5f;
                }
                EXPECT_EQ(inside, climb > 0.0f) << "at " << x << ", " << y;
            }
    }
}

TEST(RendererViewport, FractionsBecomePixelsClampedToTheDrawable) {
    CameraView camera;
    // The third viewport sticks out on two sides. Its edges are clamped, not just its origin: x
    // from -0.5 to 0.5 becomes 0 to 0.5, or 320 pixels, and y from 0.9 to 1.4 becomes 0.9 to 1, or
    // 48 pixels from 432.
    const float viewports[][4] = {{0, 0, 1, 1}, {0.75f, 0.5f, 0.25f, 0.5f}, {-0.5f, 0.9f, 1.0f, 0.5f}};
    const PixelRect expected[] = {{0, 0, 640, 480}, {480, 240, 160, 240}, {0, 432, 320, 48}};
    for (int i = 0; i < 3; ++i) {
        std::copy(viewports[i], viewports[i] + 4, camera.viewport);
        const PixelRect rect = Renderer::viewportPixels(camera, 640, 480);
        EXPECT_EQ(rect.x, expected[i].x) << i;
        EXPECT_EQ(rect.y, expected[i].y) << i;
        EXPECT_EQ(rect.width, expected[i].width) << i;
        EXPECT_EQ(rect.height, expected[i].height) << i;
    }
}

}  // namespace
}  // namespace app::test
