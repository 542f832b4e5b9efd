/*
 * Merges held keys with flycontroller's static button flags and passes the result to the flight
 * model that Start looked up. Update sends stick and yaw every frame, zeros included, so letting
 * go centres them.
 */
#include "game/flight/JetPilotInput.h"

#include "game/flight/flycontroller.h"
#include "platform/input/Input.h"
#include "platform/math/Vector2.h"

namespace game {

using engine::Input;
using engine::KeyCode;

namespace {

// +1, -1 or 0 from a pair of held inputs; both held cancel out.
float direction(bool positive, bool negative) {
    return static_cast<float>(positive) - static_cast<float>(negative);
}

}  // namespace

void JetPilotInput::Start() { flight = engine::Ref<FlightSystem>(GetComponent<FlightSystem>()); }

void JetPilotInput::Update() {
    FlightSystem& model = *flight;
    const bool noseDown = Input::GetKey(KeyCode::W) || flycontroller::up;
    const bool noseUp = Input::GetKey(KeyCode::S) || flycontroller::down;
    const bool bankRight = Input::GetKey(KeyCode::D) || flycontroller::right;
    const bool bankLeft = Input::GetKey(KeyCode::A) || flycontroller::left;
    // Key and button were joined with a logical or, so holding W and the up button together still
    // gives 1, not 2.
    model.AxisControl(engine::Vector2(direction(bankRight, bankLeft), direction(noseDown, noseUp)));
    model.TurnControl(direction(Input::GetKey(KeyCode::E), Input::GetKey(KeyCode::Q)));
    if (Input::GetKey(KeyCode::LeftShift)) model.SpeedUp(1.0f);
}

}  // namespace game
