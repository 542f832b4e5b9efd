/*
 * Adds up the axes of the keys held in each frame and moves the object by the sum in world space,
 * so opposite keys cancel and a diagonal is faster than a single key.
 */
#include "game/world/BasicController.h"

#include <utility>

#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"

namespace game {

void BasicController::Update() {
    using engine::KeyCode;
    using engine::Vector3;
    static constexpr std::pair<KeyCode, Vector3> kKeys[] = {
        {KeyCode::W, {0, 0, 1}},  {KeyCode::S, {0, 0, -1}}, {KeyCode::A, {1, 0, 0}},
        {KeyCode::D, {-1, 0, 0}}, {KeyCode::Q, {0, 1, 0}},  {KeyCode::E, {0, -1, 0}},
    };
    Vector3 move;
    for (const auto& [key, axis] : kKeys)
        if (engine::Input::GetKey(key)) move += axis;
    if (move != Vector3::zero()) transform().Translate(move, engine::Space::World);
}

}  // namespace game
