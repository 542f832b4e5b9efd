/*
 * Searches a body's ignore list for a slot; the other body's list is not consulted.
 */
#include "platform/physics/detail/BodyRecord.h"

#include <algorithm>

namespace engine::detail {

bool BodyRecord::ignores(uint32_t slot) const {
    return std::find(ignoredSlots.begin(), ignoredSlots.end(), slot) != ignoredSlots.end();
}

}  // namespace engine::detail
