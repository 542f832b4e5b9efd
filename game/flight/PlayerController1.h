#pragma once

#include "platform/aircombat/TouchArea.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GUISkin;
}

namespace game {

class FlightSystem;
class FlightView;

// The player's hands on the aircraft. On a phone: the left half of the screen is the stick (drag),
// its bottom strip the throttle (slide right to boost), the right half fires; or the device tilt
// steers. On a desktop the same touch areas answer the mouse, and besides them the stick axes
// ("Horizontal" rolls, "Vertical" pitches: keys, or a gamepad where the input layer has one), a
// captured mouse, Q and E to yaw, Left Shift to boost, Space or "Fire1" to fire, the right mouse
// button to switch weapons and C to change the view.
class PlayerController1 : public engine::Behaviour {
  public:
    static void describe(engine::Describe<PlayerController1>& d);

    bool Active = true;                    // controls are read; the HUD turns this off, default true
    bool SimpleControl = false;            // copied to the flight model every frame, default false
    bool Acceleration = false;             // steer by device tilt instead of touch, default false
    float AccelerationSensitivity = 5.0f;  // gain of tilt and touch steering, default 5
    engine::Ref<engine::GUISkin> skin;     // for the option buttons, default none
    bool ShowHowto = false;                // show the option buttons, default false

    engine::Ref<FlightSystem> flight;   // the flight model on this object
    engine::Ref<FlightView> View;       // the scene's first flight camera
    engine::TouchArea controllerTouch;  // the stick: left half below a 100-pixel top strip
    engine::TouchArea fireTouch;        // the right half
    engine::TouchArea switchTouch;      // the top strip of the left half; a press there does nothing
    engine::TouchArea sliceTouch;       // the throttle: bottom 50 pixels of the left half

    void Start() override;
    void Update() override;
    void OnGUI() override;

  private:
    void desktopControls(FlightSystem& model, engine::Vector2& axis, float& turn);
};

}  // namespace game
