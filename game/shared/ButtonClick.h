#pragma once

#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Plays the button click on the audio source of the "ButtonClick" object; a missing object or
// source stops the caller.
void PlayClick(const engine::Ref<engine::GameObject>& clickObject);

// The object tagged "ButtonClick", or an empty reference.
engine::Ref<engine::GameObject> FindClickObject();

}  // namespace game
