#pragma once

#include "game/shared/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

// Plays the button click on the audio source of the "ButtonClick" object; a missing object or
// source stops the caller.
inline void PlayClick(const engine::Ref<engine::GameObject>& clickObject) {
    engine::Ref<engine::AudioSource>(clickObject->GetComponent<engine::AudioSource>())->Play();
}

// The object tagged "ButtonClick", or an empty reference.
inline engine::Ref<engine::GameObject> FindClickObject() {
    return engine::Ref<engine::GameObject>(engine::GameObject::FindWithTag(Tags::ButtonClick));
}

}  // namespace game
