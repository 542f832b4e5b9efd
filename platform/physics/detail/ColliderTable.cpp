#include "platform/physics/detail/ColliderTable.h"

namespace engine::detail {

uint64_t ColliderTable::add(Collider& collider) {
    uint32_t index;
    if (free_.empty()) {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    Slot& slot = slots_[index];
    slot.collider = &collider;
    if (++slot.generation == 0) slot.generation = 1;
    ++live_;
    return (static_cast<uint64_t>(slot.generation) << 32) | index;
}

void ColliderTable::remove(uint64_t tag) {
    if (find(tag) == nullptr) return;
    const auto index = static_cast<uint32_t>(tag);
    Slot& slot = slots_[index];
    slot.collider = nullptr;
    // The next owner of the slot gets a new generation, so this tag stops matching now.
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(index);
    --live_;
}

}  // namespace engine::detail
