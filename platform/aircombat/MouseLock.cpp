/*
 * Tells the input system whether this component wants the mouse captured, passing itself as the
 * key of the wish.
 */
#include "platform/aircombat/MouseLock.h"

#include "platform/core/Describe.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace engine {

void MouseLock::describe(Describe<MouseLock>& d) { d.field("MouseLocked", &MouseLock::MouseLocked); }

// Sent again at each update, so a changed MouseLocked needs no setter to take effect.
void MouseLock::Update() { Engine::current().system<InputSystem>().setCursorLockWanted(this, MouseLocked); }

// Update does not run while disabled, so the wish is withdrawn here.
void MouseLock::OnDisable() { Engine::current().system<InputSystem>().setCursorLockWanted(this, false); }

}  // namespace engine
