#pragma once

#include <cstddef>
#include <string>
#include <vector>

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

}  // namespace game
