/*
 * Builds a small scene by hand, steps it a frame at a time and checks two things: where the chase
 * camera goes and which camera is on, and what the aircraft's sights draw. The Views fixture holds
 * an aircraft with a cockpit camera as its child, and a separate chase object carrying the
 * FlightView. The Sights fixture builds on it but turns the FlightView off, so the cameras change
 * only where a test changes them. The view's results are read from transforms and enabled flags.
 * The sights' results are read from the commands of the last GUI pass, so each of those checks
 * needs a step before it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/flight/FlightView.h"
#include "game/flight/Indicator.h"
#include "game/flight/PlayerManager.h"
#include "platform/assets/Texture.h"
#include "platform/audio/AudioListener.h"
#include "platform/cameras/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/gui/GuiSystem.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "tests/support/GameTest.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using game::FlightView;
using game::Indicator;
using game::NavMode;

// The player's aircraft at the origin facing +z with one cockpit camera, and the chase camera.
class Views : public testing_support::GameTest {
  protected:
    // The cockpit's camera and listener start switched off, which leaves the chase pair as the
    // only one on when a test takes its first step. The view tests depend on that starting state.
    Views() {
        aircraft = &make("Player");
        cockpitObject = &make("Cockpit", &aircraft->transform());
        cockpit = &cockpitObject->AddComponent<Camera>();
        cockpit->SetEnabled(false);
        cockpitObject->AddComponent<engine::AudioListener>().SetEnabled(false);
        sights = &aircraft->AddComponent<Indicator>();
        aircraft->AddComponent<game::PlayerManager>();
        chaseObject = &make("Chase");
        chaseObject->SetTag("MainCamera");
        chase = &chaseObject->AddComponent<Camera>();
        chaseObject->AddComponent<engine::AudioListener>();
        view = &chaseObject->AddComponent<FlightView>();
    }

    GameObject* aircraft = nullptr;
    GameObject* cockpitObject = nullptr;
    Camera* cockpit = nullptr;
    Indicator* sights = nullptr;
    GameObject* chaseObject = nullptr;
    Camera* chase = nullptr;
    FlightView* view = nullptr;
};

TEST_F(Views, TheCameraCatchesUpFasterTheFartherBehindItIs) {
    step();
    ASSERT_EQ(view->Target.get(), aircraft) << "the PlayerManager's object by default";
    // With the offset direction settled the wanted point is 10 behind and 5 above the aircraft.
    const Vector3 wanted(0, 5, -10);
    struct Case {
        float behind;
        // What is left is the distance times one minus the factor. At 100 the factor is 1 and
        // nothing is left, at 50 it is 0.5 and leaves 25, at 10 it is 0.1 and leaves 9.
        float leftAfterOneStep;
    };
    // Factor: step 0.02 x distance x 0.5.
    for (const Case& c : {Case{100, 0}, Case{50, 25}, Case{10, 9}}) {
        // Put back to its settled value for each case, so that the lag of the offset does not mix
        // with the catching up measured here. Ten times this vector is the wanted point.
        view->positionTargetUp = {0, 0.5f, -1};
        // Straight behind the wanted point, so the distance to it is exactly the case's number.
        chaseObject->transform().SetPosition(wanted + Vector3(0, 0, -c.behind));
        step();
        EXPECT_NEAR(Vector3::Distance(chaseObject->transform().position(), wanted), c.leftAfterOneStep, 1e-3f)
            << c.behind;
    }
    // It looks ahead of the nose.
    const Vector3 look = (Vector3(0, 0, 10) - chaseObject->transform().position()).normalized();
    EXPECT_TRUE(engine::Mathf::Approximately(chaseObject->transform().forward(), look, 1e-2f));
}

TEST_F(Views, TheOffsetFollowsTheAircraftsTurnsWithALag) {
    step();
    // After a quarter turn to the right, behind the aircraft means -x, so the offset has to end at
    // (-1, 0.5, 0).
    aircraft->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // now facing +x
    step();
    // 0.02 x 5 = a tenth of the way each step, from (0, 0.5, -1) or wherever it had got to.
    EXPECT_GT(view->positionTargetUp.z, -1.0f);
    // Nine tenths of the gap remain after each step, and 0.9 to the power of 200 is below a
    // billionth, far inside the tolerance of 0.001.
    for (int i = 0; i < 200; ++i) step();
    EXPECT_TRUE(engine::Mathf::Approximately(view->positionTargetUp, Vector3(-1, 0.5f, 0), 1e-3f));
}

TEST_F(Views, ChangeViewCyclesThroughTheChaseCameraAndTheCockpit) {
    step();
    ASSERT_EQ(view->Cameras.size(), 2u);
    EXPECT_EQ(view->Cameras[0].get(), chaseObject) << "the view itself first";
    EXPECT_EQ(view->Cameras[1].get(), cockpitObject) << "then the cockpit, from the PlayerManager";

    // Cameras and listeners change within this call, so they are checked without a step in
    // between. The picture and the sound have to move together, with one camera and one listener
    // on.
    view->SwitchCameras();
    EXPECT_EQ(view->indexCamera, 1);
    EXPECT_TRUE(cockpit->enabled());
    EXPECT_TRUE(cockpitObject->GetComponent<engine::AudioListener>()->enabled());
    EXPECT_FALSE(chase->enabled());
    EXPECT_FALSE(chaseObject->GetComponent<engine::AudioListener>()->enabled());
    // The sights take up the new camera when a frame runs, so Mode is checked only after this
    // step.
    step();
    EXPECT_EQ(sights->Mode, NavMode::Cockpit);

    // With two cameras in the list, the next index after 1 wraps round to 0.
    view->SwitchCameras();
    EXPECT_EQ(view->indexCamera, 0);
    EXPECT_TRUE(chase->enabled());
    EXPECT_FALSE(cockpit->enabled());
    step();
    EXPECT_EQ(sights->Mode, NavMode::Third);
}

TEST_F(Views, WithEveryCameraOffTheViewSwitchesItsOwnBackOn) {
    step();
    // The cockpit camera has been off since the fixture was built, so now no camera is on at all.
    chase->SetEnabled(false);
    chaseObject->GetComponent<engine::AudioListener>()->SetEnabled(false);
    step();
    EXPECT_TRUE(chase->enabled());
    EXPECT_TRUE(chaseObject->GetComponent<engine::AudioListener>()->enabled());
}

TEST_F(Views, WithoutAnAircraftTheCameraStaysPut) {
    engine::Object::Destroy(aircraft);
    // Gives the destruction a frame to go through before the camera is put where it should stay.
    step();
    chaseObject->transform().SetPosition({5, 5, 5});
    step();
    EXPECT_EQ(chaseObject->transform().position(), Vector3(5, 5, 5));
}

// Sights on the aircraft, with the chase camera at the aircraft looking along its nose.
class Sights : public Views {
  protected:
    Sights() {
        view->SetEnabled(false);  // the camera stays where the test puts it
        // This list and NavTexture are matched by position: a target with the first tag gets the
        // first texture, and so on. Keep both in the same order.
        sights->TargetTag = {"Enemy", "Wingman"};
        sights->NavTexture = {enemyMark.get(), friendMark.get()};
        sights->Crosshair = cross.get();
        sights->Crosshair_in = crossIn.get();
        // Offsets are in screen pixels with y growing downwards, so 20 lowers the crosshair and
        // -30 raises it.
        sights->CrosshairOffset = {0, 20};
        sights->CrosshairOffset_in = {0, -30};
        // The sizes feed the expected rectangles below. The friend mark is given none, so the
        // tests count its draws and do not check where they are.
        enemyMark->width = enemyMark->height = 32;
        cross->width = cross->height = 64;
        crossIn->width = crossIn->height = 100;
    }
    // Turns the nose direction about the vertical axis and goes out by the distance: 0 degrees is
    // dead ahead on +z, 180 is straight behind. The angle never changes the distance from the
    // aircraft, so a case can vary either one alone.
    GameObject& bandit(float degreesOffNose, float distance, const char* tag = "Enemy") {
        GameObject& b = make("Bandit");
        b.SetTag(tag);
        b.transform().SetPosition(Quaternion::Euler(0, degreesOffNose, 0) * Vector3(0, 0, distance));
        return b;
    }
    // Looks only at the latest GUI pass and returns copies, so a result can be kept while further
    // frames are drawn.
    std::vector<engine::GuiCommand> drawnWith(const engine::Texture* texture) {
        std::vector<engine::GuiCommand> found;
        for (const auto& c : engine().system<engine::GuiSystem>().lastPass())
            if (c.kind == engine::GuiCommandKind::Texture && c.texture.get() == texture) found.push_back(c);
        return found;
    }

    // Member initialisers run before the constructor's body, so the textures already exist when
    // the constructor hands them to the sights.
    std::unique_ptr<engine::Texture> enemyMark = std::make_unique<engine::Texture>("EnemyMark");
    std::unique_ptr<engine::Texture> friendMark = std::make_unique<engine::Texture>("FriendMark");
    std::unique_ptr<engine::Texture> cross = std::make_unique<engine::Texture>("Cross");
    std::unique_ptr<engine::Texture> crossIn = std::make_unique<engine::Texture>("CrossIn");
};

TEST_F(Sights, MarkersOnlyForTargetsAheadOfTheNoseAndWithinSight) {
    struct Case {
        const char* name;
        float degrees, distance;
        bool marked;
    };
    // The pairs bracket the limits: the cone ends between 45 and 50 degrees, and sight ends
    // between 700 and 900. The 50 degree case keeps the distance of 700, so only its angle can
    // rule it out.
    const std::vector<Case> cases = {
        {"dead ahead", 0, 300, true},       {"45 degrees off at 700", 45, 700, true},
        {"50 degrees off", 50, 700, false}, {"beyond sight at 900", 0, 900, false},
        {"behind", 180, 100, false},
    };
    for (const Case& c : cases) {
        GameObject& b = bandit(c.degrees, c.distance);
        step();
        EXPECT_EQ(drawnWith(enemyMark.get()).size(), c.marked ? 1u : 0u) << c.name;
        // Removed, with a frame to take effect, so that the next case counts its own bandit alone.
        engine::Object::Destroy(&b);
        step();
    }
}

TEST_F(Sights, AMarkerSitsOverItsTargetOnScreenInItsTagsTexture) {
    bandit(0, 300);
    bandit(10, 300, "Wingman");
    step();
    const auto marks = drawnWith(enemyMark.get());
    ASSERT_EQ(marks.size(), 1u);
    // The target is dead ahead, so its mark is centred on the middle of the screen at (640, 360).
    // Half of its 32 pixels comes off each way, giving a corner at (624, 344).
    EXPECT_FLOAT_EQ(marks[0].rect.x, 640 - 16);
    EXPECT_FLOAT_EQ(marks[0].rect.y, 360 - 16);
    EXPECT_EQ(drawnWith(friendMark.get()).size(), 1u);
    EXPECT_NEAR(marks[0].color.a, 0.7f, 1e-6f);
}

TEST_F(Sights, ATargetAheadOfTheAircraftButBehindTheCameraIsNotMarked) {
    // Only the camera turns round. The aircraft still faces the bandit, so the test of the nose
    // alone would let the mark through, mirrored onto the screen.
    chaseObject->transform().SetRotation(Quaternion::Euler(0, 180, 0));
    bandit(0, 300);
    step();
    EXPECT_TRUE(drawnWith(enemyMark.get()).empty());
}

TEST_F(Sights, TheCrosshairOfTheCameraInUseAtItsOffset) {
    step();
    auto third = drawnWith(cross.get());
    ASSERT_EQ(third.size(), 1u);
    // Centred and then lowered by 20: x is 640 - 32 = 608 and y is 360 - 32 + 20 = 348.
    EXPECT_EQ(third[0].rect, engine::Rect(640 - 32, 360 - 32 + 20, 64, 64));
    EXPECT_TRUE(drawnWith(crossIn.get()).empty());

    // Switched by hand because the FlightView is off in this fixture.
    cockpit->SetEnabled(true);
    chase->SetEnabled(false);
    step();
    EXPECT_EQ(sights->Mode, NavMode::Cockpit);
    auto inside = drawnWith(crossIn.get());
    ASSERT_EQ(inside.size(), 1u);
    // Centred and then raised by 30: x is 640 - 50 = 590 and y is 360 - 50 - 30 = 280.
    EXPECT_EQ(inside[0].rect, engine::Rect(640 - 50, 360 - 50 - 30, 100, 100));
    EXPECT_EQ(sights->CurrentCamera.get(), cockpit) << "markers follow the camera that shows the picture";

    sights->Mode = NavMode::None;
    sights->PrimaryCameraIndex = 5;  // no such camera: back to the chase crosshair next frame
    step();
    // The cockpit camera is still the one switched on, so Third comes from the fallback here and
    // not from the camera in use.
    EXPECT_EQ(sights->Mode, NavMode::Third);
    // Mode is Third by now, so the chase crosshair is the one that would be drawn if Show were
    // ignored.
    sights->Show = false;
    step();
    EXPECT_TRUE(drawnWith(cross.get()).empty());
}

}  // namespace
