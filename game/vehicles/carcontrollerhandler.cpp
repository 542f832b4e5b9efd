/*
 * Merges touch and keyboard input into two static values and copies them to the car's vehicle.
 * Update handles the keys, which call the same methods as the buttons, and then picks the source
 * of the steering; FixedUpdate passes both values on. Boost changes top speed, camera, blur and
 * effects as one set, so each NoseDown needs its NoseUp. Being static, the two values are shared
 * by all instances and outlive them.
 */
#include "game/vehicles/carcontrollerhandler.h"

#include "game/shared/ListEntry.h"
#include "platform/cameras/MotionBlur.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/vehicle/Vehicle.h"

namespace game {

using engine::Input;
using engine::KeyCode;

float carcontrollerhandler::raceval = 0.0f;
float carcontrollerhandler::steerval = 0.0f;

namespace {

constexpr int kPress = 1;
constexpr int kRelease = 0;
constexpr float kForward = 1.0f;
constexpr float kReverse = -1.0f;
constexpr float kNeutral = 0.0f;
constexpr float kBoostDistance = 9.0f;
constexpr float kBoostHeight = 4.0f;
constexpr float kNormalDistance = 7.0f;
constexpr float kNormalHeight = 3.0f;
constexpr float kBoostTopSpeed = 150.0f;  // km/h
constexpr float kNormalTopSpeed = 100.0f;
constexpr const char* kSteeringAxis = "Horizontal";  // A/D and the left and right arrows, eased

bool keyDown(KeyCode a, KeyCode b) { return Input::GetKeyDown(a) || Input::GetKeyDown(b); }
bool keyUp(KeyCode a, KeyCode b) { return Input::GetKeyUp(a) || Input::GetKeyUp(b); }

}  // namespace

void carcontrollerhandler::describe(engine::Describe<carcontrollerhandler>& d) {
    d.field("sc", &carcontrollerhandler::sc);
    d.field("particles", &carcontrollerhandler::particles);
    d.field("Cameraa", &carcontrollerhandler::Cameraa);
    d.field("smflw", &carcontrollerhandler::smflw);
    d.field("car", &carcontrollerhandler::car);
    d.method("racebtn", &carcontrollerhandler::racebtn);
    d.method("reversebtn", &carcontrollerhandler::reversebtn);
    d.method("NoseDown", &carcontrollerhandler::NoseDown);
    d.method("NoseUp", &carcontrollerhandler::NoseUp);
}

void carcontrollerhandler::racebtn(int i) {
    if (i == kPress) raceval = kForward;
    if (i == kRelease) raceval = kNeutral;
}

void carcontrollerhandler::reversebtn(int j) {
    if (j == kPress) raceval = kReverse;
    if (j == kRelease) raceval = kNeutral;
}

void carcontrollerhandler::boostEffects(bool on) {
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& effect = *ListEntry(particles, i);
        effect.SetActive(on);
        // Play comes after SetActive, so it runs on an effect that is already active.
        if (on) engine::Ref<engine::ParticleSystem>(effect.GetComponent<engine::ParticleSystem>())->Play();
    }
}

// Looked up afresh on each call, so a car assigned by SelectedCar or swapped later is picked up at
// once.
engine::Vehicle& carcontrollerhandler::vehicle() const {
    return *engine::Ref<engine::Vehicle>(car->GetComponent<engine::Vehicle>());
}

// The car's vehicle physics reads the two values every physics step.
void carcontrollerhandler::FixedUpdate() {
    engine::Vehicle& v = vehicle();
    v.steering = steerval;
    v.race = raceval;
}

// Writes the fields CarSmoothFollow reads in its LateUpdate, where height eases in by its damping
// and distance by its snap time.
void carcontrollerhandler::followCamera(float distance, float height) {
    CarSmoothFollow& camera = *smflw;
    camera.distance = distance;
    camera.height = height;
}

// Boost drives by itself: it sets the race value forward without a pedal and overrides a reverse
// in progress.
void carcontrollerhandler::NoseDown() {
    boostEffects(true);
    engine::Ref<engine::MotionBlur>(Cameraa->GetComponent<engine::MotionBlur>())->SetEnabled(true);
    vehicle().topSpeed = kBoostTopSpeed;
    followCamera(kBoostDistance, kBoostHeight);
    raceval = kForward;
}

// Restores the fixed normal values, not those in force before the boost. The race value is cleared
// too, so letting go of boost with W still held stops the drive until a pedal or boost is pressed
// again.
void carcontrollerhandler::NoseUp() {
    boostEffects(false);
    engine::Ref<engine::MotionBlur>(Cameraa->GetComponent<engine::MotionBlur>())->SetEnabled(false);
    vehicle().topSpeed = kNormalTopSpeed;
    followCamera(kNormalDistance, kNormalHeight);
    raceval = kNeutral;
}

// Acts only in the frame a key changes, so idle keys leave a value set by the on-screen buttons
// alone.
void carcontrollerhandler::readKeys() {
    // Press before release: a key tapped within one frame ends released, like a quick button tap.
    if (keyDown(KeyCode::W, KeyCode::UpArrow)) racebtn(kPress);
    if (keyDown(KeyCode::S, KeyCode::DownArrow)) reversebtn(kPress);
    if (keyUp(KeyCode::W, KeyCode::UpArrow)) racebtn(kRelease);
    if (keyUp(KeyCode::S, KeyCode::DownArrow)) reversebtn(kRelease);
    // Handled after the pedals, so a boost pressed in the same frame as reverse wins.
    if (Input::GetKeyDown(KeyCode::LeftShift)) NoseDown();
    if (Input::GetKeyUp(KeyCode::LeftShift)) NoseUp();
}

void carcontrollerhandler::Update() {
    readKeys();
    const Steering_Script& wheel = *sc;
    const float fromWheel = wheel.GetClampedValue();
    // The wheel has the say while a finger is on it or it is still springing back.
    if (wheel.IsHeld() || fromWheel != 0.0f)
        steerval = fromWheel;
    else
        steerval = engine::Mathf::Clamp(Input::GetAxis(kSteeringAxis), -1.0f, 1.0f);
}

}  // namespace game
