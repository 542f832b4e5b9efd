#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/BodyId.h"
#include "platform/physics/detail/BodyRecord.h"

namespace engine::detail {

// Slot table of body records. Freed slots are reused with a new generation, so old ids stop matching.
class BodyStore {
  public:
    BodyRecord& add(std::unique_ptr<BodyRecord> record);
    // The record named by id, or null when the id is null or stale.
    BodyRecord* find(BodyId id);
    const BodyRecord* find(BodyId id) const;
    BodyRecord* atSlot(uint32_t slot);
    std::unique_ptr<BodyRecord> release(BodyId id);
    std::size_t size() const { return live_; }

    // Visits live records in slot order, which keeps every pass over the bodies reproducible.
    template <typename F>
    void forEach(F&& visit) {
        for (Slot& s : slots_) {
            if (s.record) visit(*s.record);
        }
    }

  private:
    struct Slot {
        uint32_t generation = 0;
        std::unique_ptr<BodyRecord> record;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::size_t live_ = 0;
};

}  // namespace engine::detail
