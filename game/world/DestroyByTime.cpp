/*
 * Notes the game time on enabling, then compares against it every update.
 */
#include "game/world/DestroyByTime.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

void DestroyByTime::describe(engine::Describe<DestroyByTime>& d) {
    d.field("lifeTime", &DestroyByTime::lifeTime);
}

void DestroyByTime::OnEnable() { startTime = engine::Time::time(); }

void DestroyByTime::Update() {
    // Strictly greater, so even a lifeTime of 0 needs game time to advance past the moment of
    // enabling.
    if (engine::Time::time() - startTime > lifeTime) engine::Object::Destroy(&gameObject());
}

}  // namespace game
