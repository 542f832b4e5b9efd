/*
 * Collects steering from touch or tilt, adds the desktop inputs and hands the sum to the flight
 * model once per frame. Start finds the model and the view and lays out the touch areas; Update
 * reads them and drives steering, boost and weapons through the model. OnGUI offers option buttons
 * that flip the same fields Update reads, so a change takes effect at the next Update.
 */
#include "game/flight/PlayerController1.h"

#include <string>

#include "game/flight/FlightSystem.h"
#include "game/flight/FlightView.h"
#include "platform/aircombat/WeaponController.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/gui/GUI.h"
#include "platform/gui/GUISkin.h"
#include "platform/input/Input.h"

namespace game {

using engine::Input;
using engine::KeyCode;
using engine::Rect;
using engine::Vector2;

namespace {

constexpr float kTopStrip = 100.0f;
constexpr float kThrottleStrip = 50.0f;
constexpr float kTouchStickGain = 0.7f;
constexpr float kTouchTurnGain = 0.3f;
constexpr float kTiltRestY = 0.3f;  // a phone is held tipped toward the player
constexpr float kMouseStickGain = 0.5f;

const char* onOff(bool on) { return on ? "True" : "False"; }

// E alone gives 1, Q alone -1, both or neither 0.
float held(KeyCode positive, KeyCode negative) {
    return static_cast<float>(Input::GetKey(positive)) - static_cast<float>(Input::GetKey(negative));
}

}  // namespace

void PlayerController1::describe(engine::Describe<PlayerController1>& d) {
    d.field("Active", &PlayerController1::Active)
        .field("SimpleControl", &PlayerController1::SimpleControl)
        .field("Acceleration", &PlayerController1::Acceleration)
        .field("AccelerationSensitivity", &PlayerController1::AccelerationSensitivity)
        .field("skin", &PlayerController1::skin)
        .field("ShowHowto", &PlayerController1::ShowHowto);
}

void PlayerController1::Start() {
    flight = GetComponent<FlightSystem>();
    View = engine::Object::FindObjectOfType<FlightView>();
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    // Halved as an integer, with the right side taking the rest: a width of 1281 gives 640 for the
    // left areas and 641 for firing. The areas are laid out once, from the screen size at this
    // moment.
    const auto half = static_cast<float>(engine::Screen::width() / 2);
    controllerTouch = engine::TouchArea(Rect(0, 0, half, h - kTopStrip));
    fireTouch = engine::TouchArea(Rect(half, 0, w - half, h));
    switchTouch = engine::TouchArea(Rect(0, h - kTopStrip, half, kTopStrip));
    sliceTouch = engine::TouchArea(Rect(0, 0, half, kThrottleStrip));
}

// Adds to axis and turn instead of setting them, so it must run after the touch or tilt values are
// in and before they are sent.
void PlayerController1::desktopControls(FlightSystem& model, Vector2& axis, float& turn) {
    axis.x += Input::GetAxis("Horizontal");
    axis.y += Input::GetAxis("Vertical");
    if (Input::cursorLocked()) {
        // Mouse right banks right; mouse up lifts the nose.
        axis.x += Input::GetAxis("Mouse X") * kMouseStickGain;
        // Positive y noses down, as in JetPilotInput, so upward mouse movement is subtracted.
        axis.y -= Input::GetAxis("Mouse Y") * kMouseStickGain;
    }
    turn += held(KeyCode::E, KeyCode::Q);
    if (Input::GetKey(KeyCode::LeftShift)) model.SpeedUp(1.0f);
    // The left mouse button fires only while captured: uncaptured it is a finger on the touch areas.
    const bool mouseFree = !Input::cursorLocked() && Input::GetMouseButton(0);
    if (Input::GetKey(KeyCode::Space) || (Input::GetButton("Fire1") && !mouseFree))
        model.WeaponControl->LaunchWeapon();
    // Acts once per press, whereas the fire inputs above call LaunchWeapon on every frame they are
    // held.
    if (Input::GetMouseButtonDown(1)) model.WeaponControl->SwitchWeapon();
    if (Input::GetKeyDown(KeyCode::C) && View) View->SwitchCameras();
}

void PlayerController1::Update() {
    // While Active is off nothing is sent to the model, not even a zero stick.
    if (!flight || !Active) return;
    FlightSystem& model = *flight;
    model.SimpleControl = SimpleControl;
    const float s = AccelerationSensitivity;
    Vector2 axis;
    float turn = 0.0f;
    if (Acceleration) {
        const engine::Vector3 a = Input::acceleration();
        // The three flags are written again every frame because the Gyroscope button can change
        // the steering mode in flight.
        model.FixedX = false;
        model.FixedY = false;
        model.FixedZ = true;
        // With sensitivity 5, a.y of -0.3 is level, and -0.1 gives 5 * 0.2 * 0.5 = 0.5.
        axis = Vector2(a.x * s, s * ((a.y + kTiltRestY) * 0.5f));
        turn = a.x * s;
    } else {
        model.FixedX = true;
        model.FixedY = false;
        model.FixedZ = true;
        Vector2 drag = controllerTouch.OnDragDirection();
        // Limits a long drag to length 1 and keeps its direction: (3, 4) becomes (0.6, 0.8). At
        // sensitivity 5 the stick from touch therefore stays within 3.5 and the turn within 1.5.
        if (drag.magnitude() > 1.0f) drag = drag.normalized();
        // Dragging down the screen lifts the nose.
        axis = Vector2(drag.x * s * kTouchStickGain, drag.y * s * -kTouchStickGain);
        turn = drag.x * s * kTouchTurnGain;
    }
    desktopControls(model, axis, turn);
    model.AxisControl(axis);
    model.TurnControl(turn);
    sliceTouch.OnDragDirection();
    model.SpeedUp(sliceTouch.OnTouchSlide().x);
    if (fireTouch.OnTouchPress()) model.WeaponControl->LaunchWeapon();
    switchTouch.OnTouchPress();
}

void PlayerController1::OnGUI() {
    // Active is not consulted here, so the option buttons still respond while the controls are
    // off.
    if (!ShowHowto) return;
    if (skin) engine::GUI::SetSkin(*skin);
    if (engine::GUI::Button(Rect(20, 150, 200, 40), std::string("Gyroscope ") + onOff(Acceleration)))
        Acceleration = !Acceleration;
    // The button call stands first so that it is drawn even without a view; the press then does
    // nothing.
    if (engine::GUI::Button(Rect(20, 200, 200, 40), "Change View") && View) View->SwitchCameras();
    if (engine::GUI::Button(Rect(20, 250, 200, 40), "Change Weapons") && flight)
        flight->WeaponControl->SwitchWeapon();
    if (engine::GUI::Button(Rect(20, 300, 200, 40), std::string("Simple Control ") + onOff(SimpleControl)) &&
        flight)
        SimpleControl = !SimpleControl;
}

}  // namespace game
