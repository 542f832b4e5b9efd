/*
 * Sets the velocity once, from the facing and speed at start; later changes to either do not alter
 * it here.
 */
#include "game/world/Mover.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void Mover::describe(engine::Describe<Mover>& d) { d.field("speed", &Mover::speed); }

void Mover::Start() {
    rBody = GetComponent<engine::Rigidbody>();
    rBody->SetVelocity(transform().forward() * speed);
}

}  // namespace game
