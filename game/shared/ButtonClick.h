#pragma once

#include "platform/core/Ref.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

namespace game {

// Plays the button click on the audio source of the "ButtonClick" object; a missing object or
// source stops the caller.
void PlayClick(const engine::Ref<engine::GameObject>& clickObject);

// Plays a jingle (something bought or opened) once on the "ButtonClick" object's source, over the
// click; no jingle plays nothing, a missing object or source stops the caller.
void PlayJingle(const engine::Ref<engine::AudioClip>& jingle);

// The object tagged "ButtonClick", or an empty reference.
engine::Ref<engine::GameObject> FindClickObject();

}  // namespace game
