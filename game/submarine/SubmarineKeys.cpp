/*
 * Polls keyboard and mouse once a frame and turns them into the begin/end calls that the
 * submarine's other components take. Steering is reduced to -1, 0 or +1 per axis and sent only
 * when it differs from the value last sent, while firing, zoom and repair go out on the frame a
 * key or button goes down or up. The controller and weapons references must be set before the
 * first Update, which dereferences both every frame.
 */
#include "game/submarine/SubmarineKeys.h"

#include <cmath>

#include "game/submarine/LeakController.h"
#include "game/submarine/PrecisionController.h"
#include "game/submarine/SubmarineController.h"
#include "game/submarine/Weapons.h"
#include "platform/core/Describe.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

namespace game {

using engine::Input;
using engine::KeyCode;

void SubmarineKeys::describe(engine::Describe<SubmarineKeys>& d) {
    d.field("controller", &SubmarineKeys::controller)
        .field("weapons", &SubmarineKeys::weapons)
        .field("leaks", &SubmarineKeys::leaks)
        .field("precision", &SubmarineKeys::precision)
        .field("mouseDeadZone", &SubmarineKeys::mouseDeadZone)
        .field("captureMouse", &SubmarineKeys::captureMouse);
}

void SubmarineKeys::OnEnable() {
    // The captureMouse flag is read only here, so a change made while enabled waits for the next
    // enable.
    engine::Engine::current().system<engine::InputSystem>().setCursorLockWanted(this, captureMouse);
}

void SubmarineKeys::OnDisable() {
    // The lookup may give null when no input system exists, and then there is no request to
    // withdraw.
    if (auto* input = engine::Engine::current().findSystem<engine::InputSystem>())
        input->setCursorLockWanted(this, false);
}

namespace {

// -1, 0 or +1 from a pair of keys each side and a mouse axis.
int direction(bool negative, bool positive, float mouse, float deadZone) {
    if (positive && !negative) return 1;
    if (negative && !positive) return -1;
    // Reached with neither key or with both held, so opposite keys cancel and leave the mouse in
    // charge. At a dead zone of 0.05, a movement of exactly 0.05 gives 0 and -0.06 gives -1.
    if (std::fabs(mouse) > deadZone) return mouse > 0.0f ? 1 : -1;
    return 0;
}

}  // namespace

void SubmarineKeys::Update() {
    const bool mouse = Input::cursorLocked();
    const int horizontal = direction(Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow),
                                     Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow),
                                     mouse ? Input::GetAxisRaw("Mouse X") : 0.0f, mouseDeadZone);
    // Up climbs (nose up is -1), as the mouse pushed away does.
    const int vertical = direction(Input::GetKey(KeyCode::DownArrow), Input::GetKey(KeyCode::UpArrow),
                                   mouse ? Input::GetAxisRaw("Mouse Y") : 0.0f, mouseDeadZone);
    SubmarineController& sub = *controller;
    // Only changes are passed on, so a touch button held meanwhile is not cancelled every frame.
    if (horizontal != heldHorizontal_) {
        if (horizontal == 0)
            sub.EndInputHorizontal();
        else
            sub.BeginInputHorizontal(horizontal);
        heldHorizontal_ = horizontal;
    }
    // The held value is stored already negated, as the controller receives it: Up gives vertical
    // 1, so -1 is sent and kept.
    if (-vertical != heldVertical_) {
        if (vertical == 0)
            sub.EndInputVertical();
        else
            sub.BeginInputVertical(-vertical);
        heldVertical_ = -vertical;
    }

    Weapons& guns = *weapons;
    if (Input::GetKeyDown(KeyCode::Space) || (mouse && Input::GetMouseButtonDown(0))) guns.BeginFiring();
    if (Input::GetKeyUp(KeyCode::Space) || (mouse && Input::GetMouseButtonUp(0))) guns.StopFiring();
    if (Input::GetKeyDown(KeyCode::Tab)) guns.SwitchWeapons();
    // The same toggle runs on press and on release, which is what makes the zoom last as long as
    // the button is held.
    if (Input::GetMouseButtonDown(1) || Input::GetMouseButtonUp(1)) precision->SwitchAimMode();
    if (Input::GetKeyDown(KeyCode::R)) leaks->BeginLeakRepair({0.5f, 0.5f, 0.0f});
    if (Input::GetKeyUp(KeyCode::R)) leaks->EndLeakRepair();
}

}  // namespace game
