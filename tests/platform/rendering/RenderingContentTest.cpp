/*
 * Loads a one-scene project from files and checks that rendering, camera and minimap components
 * end up with the settings written in the JSON. One test follows good content through to a
 * captured frame, and the other feeds in one bad setting at a time and checks the error text.
 * SetUp writes the project and its assets; load then writes the scene, starts the engine and
 * loads, so the files are in place before anything reads them.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/cameras/Camera.h"
#include "platform/cameras/FollowCamera.h"
#include "platform/cameras/MotionBlur.h"
#include "platform/cameras/MouseAim.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/rendering/LineRenderer.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/RenderScene.h"
#include "platform/rendering/TrailRenderer.h"
#include "tests/platform/content/ContentFolder.h"

using engine::GameObject;

namespace {

// The components as content writes them: every type registered under its name, its settings read.
class RenderingContentTest : public ::testing::Test {
  protected:
    // The scenes below refer to Steel and Ball by these names. No material called Gold is defined,
    // and one of the bad cases depends on that.
    void SetUp() override {
        folder.writeProject({"Level"});
        folder.write("assets.json", R"({"materials": {"Steel": {"color": [0.2, 0.3, 0.4]}},
                                        "meshes": {"Ball": {"primitive": "Sphere"}}})");
    }
    // Gives back what loadNow reports, with the reason in error when it fails. The bad-settings
    // test calls this once per case on the same fixture, so each call overwrites the Level scene
    // and starts the folder again.
    bool load(const std::string& scene, std::string& error) {
        folder.writeScene("Level", scene);
        folder.start();
        return folder.engine().system<engine::SceneManager>().loadNow("Level", error);
    }
    testing_support::ContentFolder folder;
};

TEST_F(RenderingContentTest, SettingsComeFromTheSceneFile) {
    std::string error;
    ASSERT_TRUE(load(R"({"objects": [
      {"name": "Car", "components": [
        {"type": "MeshRenderer", "mesh": "Ball", "material": "Steel"},
        {"type": "TrailRenderer", "time": 0.5, "startWidth": 0.2},
        {"type": "MinimapItem", "color": "#FF0000", "size": 12, "offScreenSize": 4}]},
      {"name": "Eye", "tag": "MainCamera", "components": [
        {"type": "Camera", "fieldOfView": 45, "rect": [0, 0, 0.5, 1], "clearFlags": "SolidColor",
         "backgroundColor": "#000000"},
        {"type": "MotionBlur", "blurAmount": 3},
        {"type": "CameraShake", "magnitude": 0.05},
        {"type": "FollowCamera", "target": "Car", "distance": 7, "height": 3},
        {"type": "MouseAim", "cam": "Eye"}]},
      {"name": "Beam", "components": [{"type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 9]]}]},
      {"name": "Sun", "components": [{"type": "Light", "intensity": 0.5}, {"type": "SceneLighting", "fog": false}]},
      {"name": "Map", "components": [{"type": "Minimap", "target": "Car", "range": 80, "circular": false}]}
    ]})",
                     error))
        << error;
    // A load can succeed and still log errors, so both are checked. The text after << is evaluated
    // on failure alone, so front() is not called on an empty list.
    ASSERT_TRUE(folder.errorLines().empty()) << folder.errorLines().front();

    GameObject& car = *GameObject::Find("Car");
    GameObject& eye = *GameObject::Find("Eye");
    auto* renderer = car.GetComponent<engine::MeshRenderer>();
    // An assertion and not an expectation, because the next line reads through the pointer.
    ASSERT_NE(renderer->mesh.get(), nullptr);
    EXPECT_EQ(renderer->mesh->primitive, engine::PrimitiveShape::Sphere);
    EXPECT_EQ(renderer->sharedMaterial()->name, "Steel");
    EXPECT_FLOAT_EQ(car.GetComponent<engine::TrailRenderer>()->time, 0.5f);
    EXPECT_FLOAT_EQ(car.GetComponent<engine::MinimapItem>()->offScreenSize, 4.0f);

    auto* cam = eye.GetComponent<engine::Camera>();
    // Eye becomes the main camera through its MainCamera tag.
    EXPECT_EQ(engine::Camera::main().get(), cam);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 45.0f);
    EXPECT_EQ(cam->rect, (engine::ViewportRect{0, 0, 0.5f, 1}));
    EXPECT_EQ(cam->clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(eye.GetComponent<engine::MotionBlur>()->blurAmount(), 1.0f) << "content values are clamped too";
    // Both references are written as object names, but each resolves to the type its field needs:
    // "Car" to the car's transform, and "Eye" to the Camera component on that object.
    EXPECT_EQ(eye.GetComponent<engine::FollowCamera>()->target.get(), &car.transform());
    EXPECT_EQ(eye.GetComponent<engine::MouseAim>()->cam.get(), cam);

    auto* map = GameObject::Find("Map")->GetComponent<engine::Minimap>();
    EXPECT_EQ(map->target.get(), &car.transform());
    EXPECT_FALSE(map->circular);

    const engine::FrameSnapshot frame = engine::RenderScene::Capture(folder.engine());
    ASSERT_EQ(frame.cameras.size(), 1u);
    EXPECT_EQ(frame.cameras[0].meshes.size(), 1u);
    // Beam, with two points, is the one line. Car has a trail as well, but this test steps no
    // frame, so the trail has not gathered the two points a line needs.
    EXPECT_EQ(frame.cameras[0].lines.size(), 1u);
    EXPECT_FLOAT_EQ(frame.cameras[0].motionBlur, 1.0f);
    EXPECT_FALSE(frame.lighting.fog);
    // The light's colour is left at its default, so intensity 0.5 alone brings red from 1 to 0.5.
    EXPECT_FLOAT_EQ(frame.lighting.color.r, 0.5f);
}

TEST_F(RenderingContentTest, BadSettingsNameTheObjectComponentAndField) {
    // The expected text is a part of the message: the first case pins object, component and field
    // together, the rest start at the field. The value 1e300 is a valid JSON number but too large
    // for a float, so it has to be refused as not finite.
    struct Case {
        const char* component;
        const char* expected;
    } cases[] = {
        {R"({"type": "Camera", "rect": [0, 0, 1]})",
         "object 'Eye', component 'Camera', field 'rect': expected a viewport rectangle [x, y, width, "
         "height]"},
        {R"({"type": "Camera", "rect": [0, 0, -1, 1]})",
         "field 'rect': a viewport rectangle needs a width and height of 0 or more"},
        {R"({"type": "Camera", "rect": [0, 0, 1e300, 1]})",
         "field 'rect': expected a viewport rectangle [x, y, width, height] of finite numbers"},
        {R"({"type": "Camera", "clearFlags": "Sky"})", "field 'clearFlags': unknown clear flags 'Sky'"},
        {R"({"type": "MeshRenderer", "material": "Gold"})", "field 'material'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        std::string error;
        // Wraps the component in a scene with the single object Eye; the closing text ends the
        // component list, the object, the object list and the scene.
        EXPECT_FALSE(load(
            std::string(R"({"objects": [{"name": "Eye", "components": [)") + c.component + "]}]}", error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
