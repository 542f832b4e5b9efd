/*
 * Exercises three launcher classes through one fixture: a test builds a launcher with its fields
 * filled in, runs a frame so that its start picks up cameras and templates, then fires, selects,
 * zooms or switches. Fields are set before that first step(), because the start works from them.
 * Results are read from the spawned objects, the cameras and the engine's log lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/SpawnProjectilesScript.h"
#include "game/combat/SpawnProjectilesScript1.h"
#include "game/combat/SpawnProjectilesScript2.h"
#include "platform/animation/Animator.h"
#include "platform/cameras/Camera.h"
#include "platform/cameras/CameraShake.h"
#include "platform/cameras/MouseAim.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/rendering/Decoration.h"
#include "platform/ui/Text.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Three projectile templates, a muzzle turned off the axes and a camera rig.
class LauncherTest : public testing_support::GameTest {
  protected:
    // Registration order is selection order: Bolt, Flame and Spark become indices 0, 1 and 2. The
    // 90 degree turn about y makes the muzzle face +x instead of +z, so a shot that ignored the
    // muzzle's rotation would be noticed.
    LauncherTest() {
        auto& assets = engine().system<engine::SceneManager>().assets();
        std::string error;
        for (const char* name : {"Bolt", "Flame", "Spark"}) {
            const std::string json =
                std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Decoration"}]})";
            EXPECT_TRUE(assets.addTemplate(name, json, error)) << error;
            templates.emplace_back(assets.findTemplate(name, error));
        }
        muzzle = &make("Muzzle");
        muzzle->transform().SetPosition({1, 2, 3});
        muzzle->transform().SetRotation(Quaternion::Euler({0, 90, 0}));
        muzzle1 = &make("Muzzle1");
        muzzle1->transform().SetPosition({-1, 2, 3});
        rig = &make("Rig");
    }

    // Returns before a frame has run, so a test can still change or clear fields before the start
    // sees them.
    template <class Launcher>
    Launcher& launcher() {
        GameObject& g = make("Launcher");
        g.AddComponent<engine::Animator>();
        auto& l = g.AddComponent<Launcher>();
        l.cameras = rig;
        l.firePoint = muzzle;
        // The requires expression keeps this assignment to launcher classes that have a second
        // muzzle field.
        if constexpr (requires { l.firePoint1; }) l.firePoint1 = muzzle1;
        l.VFXs = templates;
        return l;
    }
    // The launcher collects the rig's children in its start, so a test creates its cameras before
    // the step() that starts the launcher.
    engine::Camera& camera(const std::string& name, bool active) {
        GameObject& g = make(name, &rig->transform());
        g.SetActive(active);
        return g.AddComponent<engine::Camera>();
    }
    // Finds shots by the Decoration their templates carry. Tests pick a shot by index, which
    // relies on the search returning older objects first.
    static std::vector<GameObject*> shots() {
        std::vector<GameObject*> out;
        for (engine::Decoration* d : engine::Object::FindObjectsOfType<engine::Decoration>())
            out.push_back(&d->gameObject());
        return out;
    }

    std::vector<engine::Ref<engine::Template>> templates;
    GameObject* muzzle = nullptr;
    GameObject* muzzle1 = nullptr;
    GameObject* rig = nullptr;
};

TEST_F(LauncherTest, EachShotCopiesTheSelectedTemplateAtEveryMuzzleOfItsClass) {
    auto& single = launcher<game::SpawnProjectilesScript1>();
    auto& twin = launcher<game::SpawnProjectilesScript2>();
    step();
    EXPECT_EQ(single.effectToSpawn.get(), templates[0].get());
    single.SpawnVFX();
    ASSERT_EQ(shots().size(), 1u);
    EXPECT_EQ(shots()[0]->name, "Bolt");
    EXPECT_EQ(shots()[0]->transform().position(), Vector3(1, 2, 3));
    EXPECT_NEAR(shots()[0]->transform().forward().x, 1.0f, 1e-5f) << "aimed along the muzzle";
    twin.SpawnVFX();
    ASSERT_EQ(shots().size(), 3u);
    EXPECT_EQ(shots()[2]->transform().position(), Vector3(-1, 2, 3));
    EXPECT_TRUE(errorLines().empty());
}

// The second call comes 0.1 s into the shot and is dropped. Another 0.12 s makes 0.22 s, past the
// 0.2 s limit, which clears isonce and Mattack and lets the third call spawn the second copy.
TEST_F(LauncherTest, TheButtonLauncherTakesOneShotPerFifthOfASecond) {
    auto& l = launcher<game::SpawnProjectilesScript>();
    auto* animator = l.GetComponent<engine::Animator>();
    step();
    l.SpawnVFX();
    EXPECT_TRUE(animator->GetBool("Mattack"));
    step(0.1);
    l.SpawnVFX();
    EXPECT_EQ(shots().size(), 1u) << "a shot under way ignores the next";
    runFor(0.12);
    EXPECT_FALSE(l.isonce);
    EXPECT_FALSE(animator->GetBool("Mattack"));
    l.SpawnVFX();
    EXPECT_EQ(shots().size(), 2u);
}

TEST_F(LauncherTest, NextAndPreviousWrapAndShowTheName) {
    GameObject& label = make("Label");
    auto& text = label.AddComponent<engine::Text>();
    auto& l = launcher<game::SpawnProjectilesScript1>();
    l.effectName = &text;
    step();
    // The index goes 0, 1, 2; the next step would be 3 and becomes 0, and the step below 0 becomes
    // 2.
    l.Next();
    l.Next();
    EXPECT_EQ(text.text, "Spark");
    l.Next();
    EXPECT_EQ(l.count, 0) << "past the last it wraps to the first";
    EXPECT_EQ(l.effectToSpawn.get(), templates[0].get());
    l.Previous();
    EXPECT_EQ(l.count, 2) << "below the first it wraps to the last";
    EXPECT_EQ(text.text, "Spark");
    l.SpawnVFX();
    EXPECT_EQ(shots()[0]->name, "Spark");
}

// Two calls per case make the limit show: 100 goes to 105 and 25 to 20 in one step of 5,
// orthographic 9.5 goes to 10 in one step of 0.5, and the second call changes nothing. A start at
// 20 or 4 does not move down at all.
TEST_F(LauncherTest, ZoomStepsEveryCameraWhileTheFirstHasRoom) {
    struct Case {
        bool orthographic;
        float start;
        bool in;
        float after;  // the first camera after two calls
    };
    for (const Case& c : {Case{false, 100, true, 105}, Case{false, 25, false, 20}, Case{false, 20, false, 20},
                          Case{true, 9.5f, true, 10}, Case{true, 4.5f, false, 4}, Case{true, 4, false, 4}}) {
        SCOPED_TRACE(std::to_string(c.start) + (c.in ? " in" : " out"));
        // A case must find just its own two cameras, so the previous ones are removed. The loop
        // runs over a copy because destroying changes the child list, and the step() after it lets
        // the removal take effect.
        for (engine::Transform* child : std::vector<engine::Transform*>(rig->transform().children()))
            engine::Object::Destroy(&child->gameObject());
        step();
        engine::Camera& first = camera("First", true);
        engine::Camera& second = camera("Second", false);
        for (engine::Camera* cam : {&first, &second}) {
            cam->orthographic = c.orthographic;
            cam->fieldOfView = c.start;
            cam->orthographicSize = c.start;
        }
        auto& l = launcher<game::SpawnProjectilesScript1>();
        step();
        for (int i = 0; i < 2; ++i) c.in ? l.ZoomIn() : l.ZoomOut();
        const float firstValue = c.orthographic ? first.orthographicSize : first.fieldOfView;
        const float secondValue = c.orthographic ? second.orthographicSize : second.fieldOfView;
        EXPECT_FLOAT_EQ(firstValue, c.after);
        EXPECT_FLOAT_EQ(secondValue, c.after) << "every listed camera takes the step";
        engine::Object::Destroy(&l.gameObject());
    }
}

TEST_F(LauncherTest, SwitchCameraMovesToTheNextAndWrapsAndTheAimFollows) {
    engine::Camera& a = camera("A", false);
    engine::Camera& b = camera("B", true);
    make("NoCamera", &rig->transform());
    engine::Camera& c = camera("C", false);
    GameObject& aimer = make("Aim");
    auto& aim = aimer.AddComponent<engine::MouseAim>();
    auto& l = launcher<game::SpawnProjectilesScript1>();
    l.rotateToMouse = &aim;
    step();
    EXPECT_EQ(l.camerasList.size(), 4u) << "a child without a camera is an entry too";
    // Sent as a message so that the failure on NoCamera, the entry after B, becomes an error line
    // instead of leaving the test body.
    l.gameObject().SendMessage("SwitchCamera");
    EXPECT_FALSE(b.gameObject().activeSelf());
    EXPECT_EQ(errorLines().size(), 1u) << "the next entry has no camera";
    // The failed switch never reached C, so it is turned on by hand. The next call starts from C
    // all the same, which shows that the current entry is found by its active state.
    c.gameObject().SetActive(true);
    l.SwitchCamera();
    EXPECT_FALSE(c.gameObject().activeSelf());
    EXPECT_TRUE(a.gameObject().activeSelf()) << "from the last it wraps to the first";
    EXPECT_EQ(aim.cam.get(), &a);
}

TEST_F(LauncherTest, ShakeTogglesAndShakesTheRig) {
    auto& shake = rig->AddComponent<engine::CameraShake>();
    auto& l = launcher<game::SpawnProjectilesScript1>();
    step();
    l.SpawnVFX();
    EXPECT_FALSE(shake.isShaking());
    l.CameraShake();
    l.SpawnVFX();
    EXPECT_TRUE(shake.isShaking());
}

TEST_F(LauncherTest, WithoutTemplatesOrCamerasItSaysSoAndShotsStop) {
    auto& bare = launcher<game::SpawnProjectilesScript1>();
    bare.VFXs.clear();
    // This launcher has templates, but its start ends at the missing cameras before one is
    // selected, so its shot fails like that of the bare one.
    auto& blind = launcher<game::SpawnProjectilesScript1>();
    blind.cameras = nullptr;
    step();
    EXPECT_EQ(lineCount("Please assign one or more Cameras in inspector"), 1);
    EXPECT_EQ(lineCount("Please assign one or more VFXs in inspector"), 1);
    EXPECT_EQ(errorLines().size(), 1u) << "the launcher without cameras stops its start";
    bare.gameObject().SendMessage("SpawnVFX");
    blind.gameObject().SendMessage("SpawnVFX");
    EXPECT_TRUE(shots().empty());
    EXPECT_EQ(errorLines().size(), 3u) << "each shot ends with one line";
    bare.gameObject().SendMessage("Next");
    bare.gameObject().SendMessage("Previous");
    EXPECT_EQ(errorLines().size(), 5u) << "an empty list has nothing to select";
    EXPECT_EQ(bare.count, 0);
}

}  // namespace
