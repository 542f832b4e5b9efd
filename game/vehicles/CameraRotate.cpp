#include "game/vehicles/CameraRotate.h"

#include "platform/core/Describe.h"
#include "platform/core/Time.h"
#include "platform/math/Vector3.h"

namespace game {

void CameraRotate::describe(engine::Describe<CameraRotate>& d) { d.field("target", &CameraRotate::target); }

void CameraRotate::Update() {
    engine::Transform* aim = target.get();
    if (!aim) return;
    transform().LookAt(*aim);
    // Sideways at one unit per second while facing the target: a slow circle about it.
    transform().Translate(engine::Vector3::right() * engine::Time::deltaTime(), engine::Space::Self);
}

}  // namespace game
