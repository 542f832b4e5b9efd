/*
 * Writes small levels as JSON, opens them as a player's build would and works the car and the jet
 * with a finger on the screen. The helpers build the canvas elements and their press and release
 * events; each test opens its scene, steps once and makes sure no errors were logged before
 * touching anything. A touch travels from the input system through an element's event to a handler
 * component found by name, and the test then reads what that handler changed. Wrong names,
 * settings or references in content therefore show up here as well as wrong behaviour.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/flight/FlightSystem.h"
#include "game/flight/flycontroller.h"
#include "game/shared/Hits.h"
#include "game/vehicles/CarScript.h"
#include "game/vehicles/CarSmoothFollow.h"
#include "game/vehicles/carcontrollerhandler.h"
#include "platform/cameras/MotionBlur.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTesting.h"
#include "tests/support/BuildListTest.h"

namespace {

using engine::GameObject;
using engine::UiTesting;
using engine::Vector2;
using game::carcontrollerhandler;

// A UI element of the canvas with its lower-left corner at (x, y), and what else it carries.
std::string element(const std::string& name, int x, int y, int size, const std::string& components,
                    const std::string& image = R"({"type": "Image"})") {
    // The pivot is the element's centre, so half the size is added to the corner: the wheel at
    // (100, 100) with size 200 is centred on (200, 200). Text passed as components follows the
    // image directly and must bring its own leading comma.
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0.5],
         "anchoredPosition": [)" +
           std::to_string(x + size / 2) + ", " + std::to_string(y + size / 2) + R"(], "sizeDelta": [)" +
           std::to_string(size) + ", " + std::to_string(size) + R"(]},
        )" +
           image + components + "]}";
}

// A button that calls the method with 1 while pressed and 0 once let go.
std::string pedal(const std::string& target, const std::string& component, const std::string& method) {
    // The call is left open after the argument's key, so the press can finish it with 1 and the
    // release with 0.
    const std::string call = R"({"target": ")" + target + R"(", "component": ")" + component +
                             R"(", "method": ")" + method + R"(", "argument": )";
    return R"(, {"type": "EventTrigger", "triggers": [
        {"eventID": "PointerDown", "callback": [)" +
           call + R"(1}]},
        {"eventID": "PointerUp", "callback": [)" +
           call + "0}]}]}";
}

// The car form and the jet form as level content wires them, by their content names and settings.
class DriveContent : public testing_support::BuildListTest {
  protected:
    DriveContent() {
        // The project, its tags and the Paint material are written before the engine starts;
        // scenes are added later, by each test.
        folder.writeProject(kScenes, R"(["ButtonClick", "Player"])");
        folder.write("assets.json", R"({"materials": {"Paint": {"color": [0.8, 0.1, 0.1]}}})");
        folder.start();
    }
    engine::InputSystem& input() { return engine().system<engine::InputSystem>(); }
    // Puts a finger on the element and keeps it there.
    void press(const std::string& path) {
        // Fails when the element cannot be reached at its centre, for instance because it is
        // missing. The assertion leaves this helper only, so the calling test goes on without a
        // touch.
        Vector2 at;
        ASSERT_EQ(UiTesting::reachableCentre(engine(), path, at), "");
        input().setTouch(1, at);
        step();
    }
    void lift() {
        // Ends the same touch number that press began, so each press needs its lift before the
        // next one.
        input().liftTouch(1);
        step();
    }
    // The path must name an object in the open scene, since the result is dereferenced.
    GameObject& find(const std::string& path) { return *UiTesting::find(engine(), path); }
};

TEST_F(DriveContent, TheCarsPedalsBoostWheelAndBodyWorkFromContent) {
    // Built by hand rather than with pedal, because NoseDown and NoseUp are called without an
    // argument.
    const std::string boost =
        R"(, {"type": "EventTrigger", "triggers": [
            {"eventID": "PointerDown", "callback": [{"target": "Controls", "component": "carcontrollerhandler", "method": "NoseDown"}]},
            {"eventID": "PointerUp", "callback": [{"target": "Controls", "component": "carcontrollerhandler", "method": "NoseUp"}]}]})";
    // The blur starts disabled and both flames inactive, so finding them on later can be put down
    // to the boost. Fields such as target and smflw hold object names or paths that are resolved
    // when the scene opens.
    folder.writeScene(
        "Level",
        R"({"objects": [
        {"name": "Car", "tag": "Player", "components": [
            {"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody", "useGravity": false},
            {"type": "Vehicle"}, {"type": "AudioSource", "playOnAwake": false},
            {"type": "CarScript", "carhealthbar": "Canvas/HealthBar"}],
         "children": [{"name": "Shell", "components": [{"type": "MeshRenderer", "material": "Paint"}]}]},
        {"name": "Camera", "position": [0, 10, -30], "components": [
            {"type": "MotionBlur", "enabled": false},
            {"type": "CarSmoothFollow", "target": "Car", "parentRigidbody": "Car", "distance": 7, "height": 3,
             "distanceSnapTime": 0.3, "lookAtHeight": 1}]},
        {"name": "FlameLeft", "active": false, "components": [{"type": "ParticleSystem", "main": {"playOnAwake": false}}]},
        {"name": "FlameRight", "active": false, "components": [{"type": "ParticleSystem", "main": {"playOnAwake": false}}]},
        {"name": "Steering", "components": [{"type": "Steering_Script", "UI_Element": "Canvas/Wheel",
                                             "maximumSteeringAngle": 45}]},
        {"name": "Controls", "components": [{"type": "carcontrollerhandler", "sc": "Steering",
            "particles": ["FlameLeft", "FlameRight"], "Cameraa": "Camera", "smflw": "Camera", "car": "Car"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            )" +
            element("Wheel", 100, 100, 200, "") + ",\n" +
            element("Race", 1000, 100, 100, pedal("Controls", "carcontrollerhandler", "racebtn")) + ",\n" +
            element("Reverse", 850, 100, 100, pedal("Controls", "carcontrollerhandler", "reversebtn")) +
            ",\n" + element("Boost", 1000, 300, 100, boost) + ",\n" +
            element("HealthBar", 500, 600, 50, "", R"({"type": "Image", "imageType": "Filled"})") + "]}]}");
    ASSERT_NO_FATAL_FAILURE(open("Level"));
    step();
    ASSERT_TRUE(errorLines().empty()) << errorLines().front();

    press("Canvas/Race");
    EXPECT_EQ(carcontrollerhandler::raceval, 1);
    lift();
    EXPECT_EQ(carcontrollerhandler::raceval, 0);
    // Both pedals send 1 when pressed; it is reversebtn that turns it into -1.
    press("Canvas/Reverse");
    EXPECT_EQ(carcontrollerhandler::raceval, -1);
    lift();

    // Boost does several things at once: it lights both flames, turns on the blur, moves the
    // camera back from 7 to 9 and drives as the race pedal does.
    press("Canvas/Boost");
    EXPECT_TRUE(find("FlameLeft").activeSelf());
    EXPECT_TRUE(find("FlameRight").activeSelf());
    EXPECT_TRUE(find("Camera").GetComponent<engine::MotionBlur>()->enabled());
    EXPECT_EQ(find("Camera").GetComponent<game::CarSmoothFollow>()->distance, 9);
    EXPECT_EQ(carcontrollerhandler::raceval, 1);
    // Releasing has to undo all that; the camera is back at the scene's height of 3 and the car no
    // longer drives.
    lift();
    EXPECT_FALSE(find("FlameLeft").activeSelf());
    EXPECT_EQ(find("Camera").GetComponent<game::CarSmoothFollow>()->height, 3);
    EXPECT_EQ(carcontrollerhandler::raceval, 0);

    // A quarter turn to the right on the wheel, past its 45 degrees.
    input().setTouch(1, {200, 290});
    step();
    input().setTouch(1, {290, 200});
    step();
    EXPECT_EQ(carcontrollerhandler::steerval, 1);
    lift();

    // The bar is reached through the path in carhealthbar, so its new fill also shows that the
    // scene's reference was resolved.
    game::Hits::ChangeHealth(game::HealthRoute::PlayerCar, find("Car"));
    EXPECT_EQ(lineCount("Player health is100"), 1);
    EXPECT_NEAR(find("Canvas/HealthBar").GetComponent<engine::Image>()->fillAmount(), 0.95f, 1e-6);
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

TEST_F(DriveContent, TheJetFliesFromItsSettingsAndTheFlightButtons) {
    folder.writeScene(
        "Level", R"({"objects": [
        {"name": "Jet", "tag": "Player", "position": [0, 500, 0], "components": [
            {"type": "SphereCollider", "radius": 1}, {"type": "Rigidbody", "useGravity": false},
            {"type": "FlightSystem", "Speed": 40, "SpeedMax": 30, "Mess": 12, "LimitAxisControl": [1, 1]},
            {"type": "JetPilotInput"}, {"type": "CarScript1"}]},
        {"name": "HeliCamera", "components": [{"type": "MotionBlur", "enabled": false}],
         "children": [{"name": "Rotor", "active": false}]},
        {"name": "Buttons", "components": [{"type": "flycontroller", "hellicopCam": "HeliCamera"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            )" + element("Up", 1000, 300, 100, pedal("Buttons", "flycontroller", "upbtn")) +
                     ",\n" + element("Up1", 1000, 100, 100, pedal("Buttons", "flycontroller", "upbtn1")) +
                     "]}]}");
    ASSERT_NO_FATAL_FAILURE(open("Level"));
    step();
    ASSERT_TRUE(errorLines().empty()) << errorLines().front();
    GameObject& jet = find("Jet");
    // The mass comes from the scene's Mess setting, not from the Rigidbody entry, which names
    // none.
    EXPECT_FLOAT_EQ(jet.GetComponent<engine::Rigidbody>()->mass(), 12);
    // Twenty seconds give the speed time to settle, so the value read is the steady one and not a
    // moment of the climb.
    runFor(20);
    EXPECT_NEAR(jet.GetComponent<engine::Rigidbody>()->velocity().magnitude(), 80, 0.5);

    press("Canvas/Up");
    EXPECT_TRUE(game::flycontroller::up);
    // The pitch builds up over time, so the button is held for a second before the nose is
    // checked.
    runFor(1);
    EXPECT_LT(jet.transform().forward().y, -0.05f);  // the stick pushed: nose down
    lift();
    EXPECT_FALSE(game::flycontroller::up);

    // This button also switches on the camera's blur and its Rotor child, both off in the scene;
    // letting go hides the rotor again.
    press("Canvas/Up1");
    EXPECT_TRUE(game::flycontroller::up1);
    EXPECT_TRUE(find("HeliCamera").GetComponent<engine::MotionBlur>()->enabled());
    EXPECT_TRUE(find("HeliCamera/Rotor").activeSelf());
    lift();
    EXPECT_FALSE(find("HeliCamera/Rotor").activeSelf());
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

}  // namespace
