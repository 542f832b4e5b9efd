/*
 * Checks what RenderScene collects from live objects for drawing: meshes, lines, cameras and
 * lighting. Each test builds a small scene through the fixture, captures it, and compares the
 * snapshot with the objects' own transforms and settings. CaptureCamera and CaptureLighting look
 * at one part at a time, while Capture gives the whole frame with its cameras sorted. Several
 * tests then change the scene and capture again, because a renderer carries state from one capture
 * to the next. Where an effect needs a running frame, a step comes before the capture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/assets/Material.h"
#include "platform/assets/Mesh.h"
#include "platform/cameras/Camera.h"
#include "platform/cameras/CameraShake.h"
#include "platform/cameras/MotionBlur.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/math/MathTestUtil.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/LineRenderer.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/RenderScene.h"
#include "platform/rendering/SceneLighting.h"
#include "support/TestEngine.h"

using engine::Camera;
using engine::CameraSnapshot;
using engine::Color;
using engine::GameObject;
using engine::MeshRenderer;
using engine::Quaternion;
using engine::RenderScene;
using engine::Vector3;
using mathtest::Near;

namespace {

// Writes one point too far, as a beam with a wrong point count would.
class PastTheEnd : public engine::Behaviour {
  public:
    // Must sit beside a LineRenderer, because the result of GetComponent is used straight away.
    // The test that adds this sets two points, so index 3 lies outside 0..1 and the throw happens
    // in the middle of a frame's update.
    void Update() override { GetComponent<engine::LineRenderer>()->SetPosition(3, {}); }
};

class RenderSceneTest : public testing_support::EngineTest {
  protected:
    RenderSceneTest() : cube("Cube"), paint("Paint") { paint.color = Color::blue(); }
    // The screen size is set through a static call and one test changes it to 800 by 600, so it
    // goes back to 1280 by 720 after each test.
    void TearDown() override { engine::Screen::SetSize(1280, 720); }

    // Points each new renderer at the fixture's own cube and paint, so a snapshot showing blue got
    // that colour from the shared paint. The returned reference lets a test go on to change the
    // renderer or its object.
    MeshRenderer& box(const std::string& name, engine::Transform* parent = nullptr) {
        MeshRenderer& r = make(name, parent).AddComponent<MeshRenderer>();
        r.mesh = engine::Ref<engine::Mesh>(&cube);
        r.SetSharedMaterial(&paint);
        return r;
    }
    Camera& camera(const std::string& name = "Cam") { return make(name).AddComponent<Camera>(); }

    // Keeps the order of the capture, which the scene-order test relies on. The names are read
    // through each entry's renderer, so the captured objects must still exist when this runs.
    static std::vector<std::string> namesIn(const CameraSnapshot& s) {
        std::vector<std::string> names;
        for (const auto& m : s.meshes) names.push_back(m.renderer->gameObject().name);
        return names;
    }

    engine::Mesh cube;
    engine::Material paint;
};

// Of the six boxes, four are left out, each for its own reason: a disabled renderer, an inactive
// parent, no mesh, and a layer the camera skips. A and B remain.
TEST_F(RenderSceneTest, DrawsOnlyEnabledRenderersOnActiveObjectsInSceneOrder) {
    Camera& cam = camera();
    box("A");
    MeshRenderer& off = box("Off");
    off.SetEnabled(false);
    GameObject& hidden = make("Hidden");
    // This box is itself active and enabled; it drops out because its parent is switched off.
    box("UnderHidden", &hidden.transform());
    hidden.SetActive(false);
    box("NoMesh").mesh = nullptr;
    box("Culled").gameObject().layer = 9;
    MeshRenderer& b = box("B");
    // Clears bit 9 and leaves the other bits set, so Culled on layer 9 is skipped while the boxes
    // on other layers still pass.
    cam.cullingMask = ~(1 << 9);

    EXPECT_EQ(namesIn(RenderScene::CaptureCamera(cam)), (std::vector<std::string>{"A", "B"}));

    // B is switched back on before Off and UnderHidden. If renderers were listed in the order they
    // were enabled, the result would be A, B, Off, UnderHidden; the expected list follows the
    // order of creation instead.
    b.SetEnabled(false);
    b.SetEnabled(true);
    off.SetEnabled(true);
    hidden.SetActive(true);
    EXPECT_EQ(namesIn(RenderScene::CaptureCamera(cam)),
              (std::vector<std::string>{"A", "Off", "UnderHidden", "B"}))
        << "switching things on and off keeps scene order";

    // The capture waits for a step, so this test does not settle what a capture shows between
    // Destroy and the next frame.
    engine::Object::Destroy(&b.gameObject());
    step();
    EXPECT_EQ(namesIn(RenderScene::CaptureCamera(cam)),
              (std::vector<std::string>{"A", "Off", "UnderHidden"}));
}

// A parent with uneven scale above a rotated child skews the child, which a single position,
// rotation and scale cannot express. The captured matrix therefore has to be the full product of
// the chain.
TEST_F(RenderSceneTest, MeshesCarryWorldMatricesAndTheMaterialTheyAreDrawnWith) {
    Camera& cam = camera();
    GameObject& parent = make("Parent");
    parent.transform().SetPositionAndRotation({5, 0, 0}, Quaternion::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 1, 3});
    MeshRenderer& child = box("Child", &parent.transform());
    child.transform().SetLocalPosition({1, 2, 3});
    child.transform().SetLocalRotation(Quaternion::Euler(30, 0, 10));
    // Emission and surface go through the child's material() and not through paint, yet the colour
    // must still come out as paint's blue.
    child.material().emission = Color::red();
    child.material().surface = engine::SurfacePattern::Windows;

    const CameraSnapshot s = RenderScene::CaptureCamera(cam);
    ASSERT_EQ(s.meshes.size(), 1u);
    // Corners of a unit cube are mapped by the captured matrix and by the transform itself. The
    // tolerance allows for rounding, as the two may multiply in a different order.
    for (Vector3 corner :
         {Vector3{0.5f, 0.5f, 0.5f}, Vector3{-0.5f, 0.5f, -0.5f}, Vector3{0.5f, -0.5f, 0.5f}})
        EXPECT_TRUE(Near(s.meshes[0].model.MultiplyPoint3x4(corner), child.transform().TransformPoint(corner),
                         1e-4f));
    EXPECT_EQ(s.meshes[0].shape, engine::PrimitiveShape::Cube);
    EXPECT_EQ(s.meshes[0].color, Color::blue());
    EXPECT_EQ(s.meshes[0].emission, Color::red());
    EXPECT_EQ(s.meshes[0].surface, engine::SurfacePattern::Windows);
}

// A renderer keeps its world matrix between frames: each way its object or one above it can move,
// reparenting included, shows in the next capture.
TEST_F(RenderSceneTest, AWorldMatrixFollowsEveryMoveOfTheObjectAndThoseAboveIt) {
    Camera& cam = camera();
    GameObject& top = make("Top");
    GameObject& middle = make("Middle", &top.transform());
    MeshRenderer& part = box("Part", &middle.transform());
    part.transform().SetLocalPosition({1, 0, 0});
    GameObject& elsewhere = make("Elsewhere");
    elsewhere.transform().SetPosition({0, 0, 50});
    // The moves add up: each starts from the scene the earlier ones left, so their order matters.
    // The last passes false to SetParent so that the local values stay and the world place
    // changes; keeping the world place would leave nothing to detect.
    const struct {
        const char* move;
        std::function<void()> apply;
    } moves[] = {
        {"the part itself",
         [&] {
             part.transform().SetLocalPosition({2, 0, 0});
         }},
        {"its parent", [&] { middle.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0)); }},
        {"the top",
         [&] {
             top.transform().SetLocalScale({3, 3, 3});
         }},
        {"the top again",
         [&] {
             top.transform().SetPosition({0, 7, 0});
         }},
        {"a new parent", [&] { middle.transform().SetParent(&elsewhere.transform(), false); }},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.move);
        // Makes the renderer work out and store its matrix before the move. Without this capture a
        // stale matrix could go unnoticed.
        RenderScene::CaptureCamera(cam);
        m.apply();
        const CameraSnapshot s = RenderScene::CaptureCamera(cam);
        ASSERT_EQ(s.meshes.size(), 1u);
        for (Vector3 corner : {Vector3{0.5f, 0.5f, 0.5f}, Vector3{-0.5f, -0.5f, 0.5f}})
            EXPECT_TRUE(Near(s.meshes[0].model.MultiplyPoint3x4(corner),
                             part.transform().TransformPoint(corner), 1e-4f));
    }
}

// The cameras are made in the order Main, Map, Back, with depths default, 2 and -1, and must come
// out as Back, Main, Map. The disabled fourth camera is left out, which gives the count of three.
TEST_F(RenderSceneTest, CamerasComeInDepthOrderWithTheirViewAndEffects) {
    engine::Screen::SetSize(800, 600);
    Camera& main = camera("Main");
    main.transform().SetPositionAndRotation({0, 10, -10}, Quaternion::Euler(45, 0, 0));
    Camera& map = camera("Map");
    map.depth = 2.0f;
    // Reaches past the screen on purpose: 0.75 + 0.5 is 1.25, so the captured viewport is cut at 1
    // and keeps a width and height of 0.25.
    map.rect = {0.75f, 0.75f, 0.5f, 0.5f};
    map.clearFlags = engine::CameraClearFlags::Depth;
    Camera& back = camera("Back");
    back.depth = -1.0f;
    camera("Off").SetEnabled(false);
    auto& blur = main.gameObject().AddComponent<engine::MotionBlur>();
    blur.SetBlurAmount(0.6f);
    GameObject& rig = make("Rig");
    // Map hangs under the rig that shakes and Main does not, so one must show an offset and the
    // other exactly zero.
    map.transform().SetParent(&rig.transform());
    auto& shake = rig.AddComponent<engine::CameraShake>();
    shake.Shake();
    step();

    const engine::FrameSnapshot frame = RenderScene::Capture(engine());
    ASSERT_EQ(frame.cameras.size(), 3u);
    EXPECT_EQ(frame.cameras[0].camera, &back);
    EXPECT_EQ(frame.cameras[1].camera, &main);
    EXPECT_EQ(frame.cameras[2].camera, &map);
    const CameraSnapshot& m = frame.cameras[1];
    EXPECT_EQ(m.view, main.worldToCameraMatrix());
    EXPECT_EQ(m.projection, main.projectionMatrix());
    EXPECT_TRUE(Near(m.position, {0, 10, -10}));
    EXPECT_FLOAT_EQ(m.motionBlur, 0.6f);
    EXPECT_EQ(m.shake, engine::Vector2::zero()) << "the shake is on another camera's rig";
    EXPECT_EQ(frame.cameras[2].viewport, (engine::ViewportRect{0.75f, 0.75f, 0.25f, 0.25f}));
    EXPECT_EQ(frame.cameras[2].clearFlags, engine::CameraClearFlags::Depth);
    EXPECT_GT(frame.cameras[2].shake.magnitude(), 0.0f) << "a shake on a parent moves its cameras";
    EXPECT_FALSE(Camera::current()) << "current is only set while a camera is captured";

    // The blur amount is still 0.6 here; a disabled component must count as no blur.
    blur.SetEnabled(false);
    EXPECT_EQ(RenderScene::CaptureCamera(main).motionBlur, 0.0f);
}

TEST_F(RenderSceneTest, LinesAreInWorldSpaceAndNeedTwoPoints) {
    Camera& cam = camera();
    GameObject& gun = make("Gun");
    gun.transform().SetPosition({0, 0, 10});
    auto& beam = gun.AddComponent<engine::LineRenderer>();
    // The points are now relative to the gun. With the gun at z 10, local z 0 and 5 must be
    // captured as 10 and 15.
    beam.useWorldSpace = false;
    beam.SetPositionCount(2);
    beam.SetPosition(0, {0, 0, 0});
    beam.SetPosition(1, {0, 0, 5});
    beam.SetColors(Color::red(), Color::yellow());
    auto& stub = make("Stub").AddComponent<engine::LineRenderer>();
    // One point makes no segment, so this enabled renderer must add nothing and the capture holds
    // the beam alone.
    stub.SetPositions({{1, 1, 1}});

    CameraSnapshot s = RenderScene::CaptureCamera(cam);
    ASSERT_EQ(s.lines.size(), 1u);
    EXPECT_EQ(s.lines[0].points, (std::vector<Vector3>{{0, 0, 10}, {0, 0, 15}}));
    EXPECT_EQ(s.lines[0].startColor, Color::red());
    EXPECT_EQ(s.lines[0].endColor, Color::yellow());
    beam.SetEnabled(false);
    EXPECT_TRUE(RenderScene::CaptureCamera(cam).lines.empty());
}

TEST_F(RenderSceneTest, LineIndicesOutsideTheListAreClearErrors) {
    auto& beam = make("Beam").AddComponent<engine::LineRenderer>();
    // Two points make 0 and 1 the valid indices, so 2 is the first one past the end.
    beam.SetPositionCount(2);
    EXPECT_THROW(beam.SetPosition(2, {}), std::out_of_range);
    EXPECT_THROW(beam.SetPosition(-1, {}), std::out_of_range);
    EXPECT_THROW((void)beam.GetPosition(5), std::out_of_range);
    EXPECT_THROW(beam.SetPositionCount(-1), std::invalid_argument);
    // The refused count of -1 must leave the old count in place.
    EXPECT_EQ(beam.positionCount(), 2);

    // A behaviour that writes past the end stops with one clear line; the frame goes on.
    beam.gameObject().AddComponent<PastTheEnd>();
    // The exception must not leave step(): it ends up as an entry in errorLines(), one for the
    // single frame run here.
    step();
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_NE(errorLines()[0].find("LineRenderer.SetPosition on 'Beam': index 3 is outside 0..1 (2 points)"),
              std::string::npos)
        << errorLines()[0];
}

TEST_F(RenderSceneTest, TheFirstEnabledLightAndLightingSettingsLightTheScene) {
    engine::LightingSnapshot none = RenderScene::CaptureLighting(engine());
    EXPECT_FALSE(none.hasLight);
    EXPECT_EQ(none.color, Color::black());

    auto& off = make("Off").AddComponent<engine::Light>();
    off.SetEnabled(false);
    GameObject& sunObject = make("Sun");
    // A light shines along its forward axis; a quarter turn about x points that straight down,
    // hence the expected (0, -1, 0).
    sunObject.transform().SetRotation(Quaternion::Euler(90, 0, 0));
    auto& sun = sunObject.AddComponent<engine::Light>();
    // The snapshot holds colour times intensity: 1, 0.5 and 0.25 doubled give 2, 1 and 0.5.
    // Results above 1 are kept, and alpha stays at 1.
    sun.color = {1.0f, 0.5f, 0.25f, 1.0f};
    sun.intensity = 2.0f;
    make("Moon").AddComponent<engine::Light>().color = Color::blue();
    auto& settings = make("Sky").AddComponent<engine::SceneLighting>();
    settings.fogColor = Color::gray();
    settings.fogEnd = 120.0f;

    const engine::LightingSnapshot lit = RenderScene::CaptureLighting(engine());
    EXPECT_TRUE(lit.hasLight);
    EXPECT_TRUE(Near(lit.direction, {0, -1, 0}));
    EXPECT_EQ(lit.color, (Color{2.0f, 1.0f, 0.5f, 1.0f}));
    EXPECT_EQ(lit.fogColor, Color::gray());
    EXPECT_FLOAT_EQ(lit.fogEnd, 120.0f);

    // With Sun inactive the next light, Moon, takes over. Its intensity was left at the default,
    // which must keep blue unscaled.
    sunObject.SetActive(false);
    EXPECT_EQ(RenderScene::CaptureLighting(engine()).color, Color::blue());
}

}  // namespace
