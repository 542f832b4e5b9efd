#include "game/combat/ProjectileMoveScript1.h"

#include "platform/core/Describe.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void ProjectileMoveScript1::describe(engine::Describe<ProjectileMoveScript1>& d) {
    d.inherit<ProjectileFlight>();
}

// The spread is added unnormalised, so a spread shot is also a little faster.
void ProjectileMoveScript1::fly(engine::Rigidbody& body) {
    body.MovePosition(body.position() +
                      (transform().forward() + offset) * (speed * engine::Time::deltaTime()));
}

}  // namespace game
