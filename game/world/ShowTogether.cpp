/*
 * Activates the listed objects each time this one is enabled; disabling it leaves them as they
 * are.
 */
#include "game/world/ShowTogether.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace game {

void ShowTogether::describe(engine::Describe<ShowTogether>& d) { d.field("objects", &ShowTogether::objects); }

void ShowTogether::OnEnable() {
    for (const engine::Ref<engine::GameObject>& object : objects) object->SetActive(true);
}

}  // namespace game
