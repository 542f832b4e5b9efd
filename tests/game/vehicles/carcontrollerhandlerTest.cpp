/*
 * Tests the car's controls: pedals, boost button, keyboard and steering wheel, which meet in the
 * static values raceval and steerval. The fixture builds a small car scene and links the controls
 * to the wheel, camera, car and effects. Pedal and boost handlers change their values at once,
 * while keys and steering are picked up in a frame, so those tests step the engine before they
 * look. The vehicle in turn reads the race value in its physics steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/vehicles/CarSmoothFollow.h"
#include "game/vehicles/Steering_Script.h"
#include "game/vehicles/carcontrollerhandler.h"
#include "platform/cameras/MotionBlur.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Vector2.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/Vehicle.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;
using game::carcontrollerhandler;

// The car's controls as a car scene has them: the wheel on a canvas, two boost effects, the follow
// camera with its motion blur, and the car standing at the origin.
class CarControls : public testing_support::GameTest {
  protected:
    CarControls() {
        // Global state: the size is fixed to make the wheel's pixel positions valid, and the
        // destructor restores it.
        engine::Screen::SetSize(1280, 720);
        GameObject& canvas = make("Canvas");
        canvas.AddComponent<engine::Canvas>();
        GameObject& wheelImage = make("Wheel", &canvas.transform());
        engine::RectTransform& rect = engine::RectTransform::of(wheelImage);
        rect.anchorMin = rect.anchorMax = Vector2(0, 0);
        rect.anchoredPosition = Vector2(200, 200);
        rect.sizeDelta = Vector2(200, 200);
        wheel = &make("Steering").AddComponent<game::Steering_Script>();
        wheel->UI_Element = wheelImage.AddComponent<engine::Image>();

        car = &make("Car");
        car->AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        // There is no ground in this scene, so with gravity the car would fall and spoil the
        // camera measurements.
        car->AddComponent<engine::Rigidbody>().SetUseGravity(false);
        vehicle = &car->AddComponent<engine::Vehicle>();
        camera = &make("Camera");
        blur = &camera->AddComponent<engine::MotionBlur>();
        // Starts off, so that finding it on later can only be the work of the boost.
        blur->SetEnabled(false);
        follow = &camera->AddComponent<game::CarSmoothFollow>();
        follow->target = car->transform();
        follow->parentRigidbody = car->GetComponent<engine::Rigidbody>();

        controls = &make("Controls").AddComponent<carcontrollerhandler>();
        controls->sc = wheel;
        controls->Cameraa = camera;
        controls->smflw = follow;
        controls->car = car;
        for (const char* name : {"FlameLeft", "FlameRight"}) {
            GameObject& effect = make(name);
            // With playOnAwake off, switching the object on is not enough to play the effect; the
            // boost has to start it as well.
            effect.AddComponent<engine::ParticleSystem>().main.playOnAwake = false;
            effect.SetActive(false);
            // The fixture keeps its own list, since one test shortens controls->particles and
            // still wants to look at the effects.
            effects.push_back(&effect);
            controls->particles.push_back(&effect);
        }
    }
    ~CarControls() override { engine::Screen::SetSize(savedWidth, savedHeight); }

    engine::InputSystem& input() { return engine().system<engine::InputSystem>(); }
    // Compares the settings given to the follow camera, which change at once; where the camera
    // really is follows over time and is measured by the two methods below. Playing is checked
    // only when the boost is on.
    void expectBoost(bool on, float distance, float height) {
        for (GameObject* effect : effects) {
            EXPECT_EQ(effect->activeSelf(), on) << effect->name;
            if (on) {
                EXPECT_TRUE(effect->GetComponent<engine::ParticleSystem>()->isPlaying()) << effect->name;
            }
        }
        EXPECT_EQ(blur->enabled(), on);
        EXPECT_EQ(follow->distance, distance);
        EXPECT_EQ(follow->height, height);
    }
    float cameraDistance() const {
        // Distance is measured on the ground plane only, because the follow camera has its height
        // as a separate setting.
        const Vector3 d = camera->transform().position() - car->transform().position();
        return std::hypot(d.x, d.z);
    }
    float cameraHeight() const { return camera->transform().position().y - car->transform().position().y; }

    // Set before the constructor's body runs, so they hold the size from before the change.
    int savedWidth = engine::Screen::width();
    int savedHeight = engine::Screen::height();
    game::Steering_Script* wheel = nullptr;
    GameObject* car = nullptr;
    engine::Vehicle* vehicle = nullptr;
    GameObject* camera = nullptr;
    engine::MotionBlur* blur = nullptr;
    game::CarSmoothFollow* follow = nullptr;
    carcontrollerhandler* controls = nullptr;
    std::vector<GameObject*> effects;
};

TEST_F(CarControls, PedalsShareTheRaceValueSoEitherReleaseStopsTheDrive) {
    struct Press {
        bool reverse;
        int value;
        float raceval;
    };
    // Race, reverse, and values that are neither a press nor a release.
    const std::vector<Press> presses{{false, 1, 1},  {false, 2, 1}, {false, 0, 0}, {true, 1, -1},
                                     {true, -1, -1}, {true, 0, 0},  {false, 1, 1}, {true, 1, -1},
                                     {true, 0, 0},   {false, 7, 0}, {false, 1, 1}, {false, 0, 0}};
    // The value carries over from one press to the next, so the order of the list matters. Press 7
    // reverses while race is still held and gives -1; press 8 releases reverse and gives 0,
    // although race was never released. A race value of 2 leaves the 1 that was there, and 7
    // leaves the 0.
    for (std::size_t i = 0; i < presses.size(); ++i) {
        const Press& p = presses[i];
        if (p.reverse)
            controls->reversebtn(p.value);
        else
            controls->racebtn(p.value);
        EXPECT_EQ(carcontrollerhandler::raceval, p.raceval) << "press " << i;
    }
}

TEST_F(CarControls, BoostLightsTheEffectsWidensTheCameraAndDrivesAndItsReleaseStops) {
    // Start values that differ from both later pairs. They show that the release sets 7 and 3 and
    // does not bring back what was there before the boost.
    follow->distance = 20;
    follow->height = 5;
    follow->distanceSnapTime = 0.3f;
    step();
    controls->NoseDown();
    expectBoost(true, 9, 4);
    // The boost also presses the race pedal, so the car drives without another button.
    EXPECT_EQ(carcontrollerhandler::raceval, 1);
    EXPECT_EQ(vehicle->topSpeed, 150);
    // Long compared with the snap time of 0.3 s, so the camera has settled to within a hundredth
    // when it is measured.
    runFor(8);
    EXPECT_EQ(vehicle->race, 1) << "the vehicle reads the race value every physics step";
    EXPECT_NEAR(cameraDistance(), 9, 1e-2);
    EXPECT_NEAR(cameraHeight(), 4, 1e-2);

    controls->NoseUp();
    expectBoost(false, 7, 3);
    // As with the pedals, the release sets the race value to 0.
    EXPECT_EQ(carcontrollerhandler::raceval, 0);
    EXPECT_EQ(vehicle->topSpeed, 100);
    runFor(8);
    EXPECT_EQ(vehicle->race, 0);
    EXPECT_NEAR(cameraDistance(), 7, 1e-2);
    EXPECT_NEAR(cameraHeight(), 3, 1e-2);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(CarControls, BoostWithoutItsEffectsStopsAtTheMissingOne) {
    // Leaves one effect in the list where the boost expects two.
    controls->particles.pop_back();
    step();
    // As the button calls it: the engine catches the stop and writes one line.
    EXPECT_TRUE(controls->CallMethod("NoseDown"));
    EXPECT_EQ(errorLines().size(), 1u);
    EXPECT_EQ(carcontrollerhandler::raceval, 0);  // the steps after the effects never came
    // The first effect was lit before the stop, and nothing switches it off again.
    EXPECT_TRUE(effects[0]->activeSelf());
}

TEST_F(CarControls, KeysActAsThePedalsAndTheBoostButton) {
    struct Case {
        KeyCode key;
        float held;
    };
    step();
    for (Case c : {Case{KeyCode::W, 1}, Case{KeyCode::UpArrow, 1}, Case{KeyCode::S, -1},
                   Case{KeyCode::DownArrow, -1}, Case{KeyCode::LeftShift, 1}}) {
        SCOPED_TRACE(engine::EnumNames<KeyCode>::nameOf(c.key));
        input().setKey(c.key, true);
        // Several frames with the key down: the value must hold all that time and not only in the
        // frame of the press.
        runFor(0.2);
        EXPECT_EQ(carcontrollerhandler::raceval, c.held);
        input().setKey(c.key, false);
        step();
        EXPECT_EQ(carcontrollerhandler::raceval, 0);
    }

    // Holding W and tapping S: the tap's release stops the drive, as the buttons do.
    input().setKey(KeyCode::W, true);
    step();
    input().tapKey(KeyCode::S);
    step();
    // W is still down here, yet the value is 0: keys act at the moment they go down or up, so a
    // key that is merely held does not start the drive again.
    EXPECT_EQ(carcontrollerhandler::raceval, 0);
    input().setKey(KeyCode::W, false);
    step();

    input().setKey(KeyCode::LeftShift, true);
    // Shift has to do everything the boost button does, effects and camera included, and not only
    // set the race value.
    step();
    expectBoost(true, 9, 4);
    input().setKey(KeyCode::LeftShift, false);
    step();
    expectBoost(false, 7, 3);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(CarControls, SteeringComesFromTheWheelWhileItIsTurnedElseFromTheKeysEased) {
    step();
    input().setKey(KeyCode::D, true);
    step();
    // Key steering moves towards its target over time: more than 0 but under 0.1 after one frame,
    // and the full 1 within a second.
    const float firstFrame = carcontrollerhandler::steerval;
    EXPECT_GT(firstFrame, 0);
    EXPECT_LT(firstFrame, 0.1f);  // a tap does not jerk the car
    runFor(1);
    EXPECT_EQ(carcontrollerhandler::steerval, 1);
    input().setKey(KeyCode::D, false);
    runFor(1);
    EXPECT_EQ(carcontrollerhandler::steerval, 0);
    // Stays held to the end of the test, so the keys keep asking for -1 while the wheel is in use.
    input().setKey(KeyCode::LeftArrow, true);
    runFor(1);
    EXPECT_EQ(carcontrollerhandler::steerval, -1);

    // The wheel turned full right wins over the held key, until it is straight again.
    engine::PointerEventData e;
    // From straight above the centre to level on the right is a quarter turn, more than the wheel
    // allows, so its value becomes a full 1.
    e.position = {200, 300};
    wheel->PressEvent(e);
    e.position = {300, 200};
    wheel->DragEvent(e);
    step();
    EXPECT_EQ(carcontrollerhandler::steerval, 1);
    wheel->ReleaseEvent(e);
    step();
    // The released wheel is still on its way back, and as long as it is not straight it outranks
    // the key.
    EXPECT_GT(carcontrollerhandler::steerval, 0);
    // Longer than the wheel needs to spring back, so after this the held key decides again.
    runFor(0.5);
    EXPECT_EQ(carcontrollerhandler::steerval, -1);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(CarControls, WithoutTheWheelTheSteeringValueStays) {
    controls->sc = nullptr;
    // A value that neither wheel nor keys would settle on, so any write to it would show.
    carcontrollerhandler::steerval = 0.5f;
    input().setKey(KeyCode::D, true);
    runFor(0.5);
    EXPECT_EQ(carcontrollerhandler::steerval, 0.5f);
    // Asks for at least one line and not for a number, as the missing wheel is met while frames
    // keep running.
    EXPECT_FALSE(errorLines().empty());
    // The pedals still answer: they come before the wheel.
    input().setKey(KeyCode::W, true);
    step();
    EXPECT_EQ(carcontrollerhandler::raceval, 1);
}

}  // namespace
