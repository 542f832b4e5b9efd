#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

// The entry at an index, or a MissingReference, so a handler that meets a short list stops there
// like one that meets an empty reference.
template <class T>
const T& ListEntry(const std::vector<T>& list, std::size_t index) {
    if (index >= list.size())
        throw engine::MissingReference("list of " + std::to_string(list.size()) + " has no entry " +
                                       std::to_string(index));
    return list[index];
}

template <class T>
const T& ListEntry(const std::vector<T>& list, int index) {
    if (index < 0) throw engine::MissingReference("list has no entry " + std::to_string(index));
    return ListEntry(list, static_cast<std::size_t>(index));
}

// Plays the button click on the audio source of the "ButtonClick" object; a missing object or
// source stops the caller.
inline void PlayClick(const engine::Ref<engine::GameObject>& clickObject) {
    engine::Ref<engine::AudioSource>(clickObject->GetComponent<engine::AudioSource>())->Play();
}

// The object tagged "ButtonClick", or an empty reference.
inline engine::Ref<engine::GameObject> FindClickObject() {
    return engine::Ref<engine::GameObject>(engine::GameObject::FindWithTag("ButtonClick"));
}

}  // namespace game
