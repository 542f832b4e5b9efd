/*
 * Keeps body records in reusable slots and hands out ids made of slot and generation. add raises
 * the generation each time it fills a slot, so find rejects ids from an earlier owner.
 */
#include "platform/physics/detail/BodyStore.h"

namespace engine::detail {

BodyRecord& BodyStore::add(std::unique_ptr<BodyRecord> record) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    if (++s.generation == 0) s.generation = 1;  // 0 is the null id's generation
    record->id = BodyId{slot, s.generation};
    s.record = std::move(record);
    ++live_;
    return *s.record;
}

BodyRecord* BodyStore::find(BodyId id) {
    if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
    Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.record.get() : nullptr;
}

const BodyRecord* BodyStore::find(BodyId id) const { return const_cast<BodyStore*>(this)->find(id); }

// Checks no generation, so it gives whichever record holds the slot now, or null if it is empty.
BodyRecord* BodyStore::atSlot(uint32_t slot) {
    return slot < slots_.size() ? slots_[slot].record.get() : nullptr;
}

std::unique_ptr<BodyRecord> BodyStore::release(BodyId id) {
    // Stops a second release of the same id from listing the slot as free twice. Moving the record
    // out below leaves the slot null, so the old id finds nothing even before the slot is reused.
    if (!find(id)) return nullptr;
    --live_;
    free_.push_back(id.index);
    return std::move(slots_[id.index].record);
}

}  // namespace engine::detail
