/*
 * Switches the component's own object active or inactive through two methods registered by name,
 * so content calls can reach them.
 */
#include "platform/ui/ActiveSwitch.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace engine {

void ActiveSwitch::describe(Describe<ActiveSwitch>& d) {
    d.method("Show", &ActiveSwitch::Show).method("Hide", &ActiveSwitch::Hide);
}

void ActiveSwitch::Show() { gameObject().SetActive(true); }

void ActiveSwitch::Hide() { gameObject().SetActive(false); }

}  // namespace engine
