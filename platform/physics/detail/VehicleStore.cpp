/*
 * Keeps vehicle records in reusable slots, each named by slot index and generation. Adding raises
 * the slot's generation, so if slot 3 is released at generation 1 and filled again, the id {3, 1}
 * no longer matches.
 */
#include "platform/physics/detail/VehicleStore.h"

namespace engine::detail {

VehicleRecord& VehicleStore::add(std::unique_ptr<VehicleRecord> record) {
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
    record->id = VehicleId{slot, s.generation};
    s.record = std::move(record);
    ++live_;
    return *s.record;
}

VehicleRecord* VehicleStore::find(VehicleId id) {
    if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
    Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.record.get() : nullptr;
}

const VehicleRecord* VehicleStore::find(VehicleId id) const {
    return const_cast<VehicleStore*>(this)->find(id);
}

std::unique_ptr<VehicleRecord> VehicleStore::release(VehicleId id) {
    // A second release of the same id stops here, which keeps the slot from entering free_ twice.
    if (!find(id)) return nullptr;
    --live_;
    free_.push_back(id.index);
    return std::move(slots_[id.index].record);
}

}  // namespace engine::detail
