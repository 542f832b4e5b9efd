/*
 * Checks which cameras are reported as main, as current and in the list of all cameras while tags,
 * enabled flags, depths and objects change. Each test builds cameras in a known order, because
 * that order settles ties, then changes one property and asks again without waiting for a frame,
 * except after a destroy. The current camera depends on nested scope objects instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/cameras/Camera.h"
#include "platform/cameras/CurrentCameraScope.h"
#include "platform/core/GameObject.h"
#include "support/TestEngine.h"

using engine::Camera;
using engine::GameObject;

namespace {

class CameraSelectionTest : public testing_support::EngineTest {
  protected:
    Camera& camera(const std::string& name, const std::string& tag = "Untagged", float depth = 0.0f) {
        GameObject& go = make(name);
        go.SetTag(tag);
        Camera& c = go.AddComponent<Camera>();
        c.depth = depth;
        return c;
    }
};

TEST_F(CameraSelectionTest, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    Camera& untagged = camera("Overview");
    Camera& disabled = camera("Disabled", "MainCamera");
    Camera& hidden = camera("Hidden", "MainCamera");
    Camera& first = camera("Robot", "MainCamera");
    Camera& second = camera("Car", "MainCamera");
    // Two tagged cameras ahead of Robot are ruled out in different ways: one by its own flag, the
    // other through its inactive object.
    disabled.SetEnabled(false);
    hidden.gameObject().SetActive(false);
    (void)untagged;

    EXPECT_EQ(Camera::main().get(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main().get(), &second);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::main().get(), &first) << "scene order decides, not the order cameras were switched on";
    first.gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::main().get(), &second) << "the tag is read when asked";
    hidden.gameObject().SetActive(true);
    // Hidden was made before Robot and Car, so it takes over as soon as its object is active.
    EXPECT_EQ(Camera::main().get(), &hidden);
}

TEST_F(CameraSelectionTest, NoMainCameraReadsEmptyAndStopsTheCallerCleanly) {
    camera("Overview");
    EXPECT_FALSE(Camera::main());
    // The empty result can still be dereferenced: doing so throws MissingReference, which the
    // caller can catch, instead of reading through a null pointer.
    EXPECT_THROW((void)Camera::main()->fieldOfView, engine::MissingReference);

    Camera& gone = camera("Gone", "MainCamera");
    EXPECT_EQ(Camera::main().get(), &gone);
    engine::Object::Destroy(&gone.gameObject());
    // The destroyed camera drops out once this frame has run, leaving only the untagged one in the
    // list.
    step();
    EXPECT_FALSE(Camera::main());
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(CameraSelectionTest, AllCamerasAreTheEnabledOnesByDepthThenSceneOrder) {
    Camera& top = camera("Top", "Untagged", 5.0f);
    Camera& backA = camera("BackA", "Untagged", -1.0f);
    Camera& mid = camera("Mid", "Untagged", 0.0f);
    Camera& backB = camera("BackB", "Untagged", -1.0f);
    Camera& off = camera("Off", "Untagged", 1.0f);
    off.SetEnabled(false);
    // Depths run -1, -1, 0, 5. BackA and BackB tie and keep the order they were made in, and the
    // disabled camera at 1 is left out.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&backA, &backB, &mid, &top}));
    top.depth = -2.0f;
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&top, &backA, &backB, &mid}));
}

TEST_F(CameraSelectionTest, CurrentNamesTheCameraBeingDrawnOnlyWhileItIsDrawn) {
    Camera& a = camera("A");
    Camera& b = camera("B");
    EXPECT_FALSE(Camera::current());
    {
        engine::CurrentCameraScope drawingA(a);
        EXPECT_EQ(Camera::current().get(), &a);
        {
            // Scopes nest: the inner one takes over from A, and its end brings A back rather than
            // clearing the current camera.
            engine::CurrentCameraScope drawingB(b);
            EXPECT_EQ(Camera::current().get(), &b);
        }
        EXPECT_EQ(Camera::current().get(), &a);
    }
    EXPECT_FALSE(Camera::current());
}

}  // namespace
