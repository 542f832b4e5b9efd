#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/VehicleId.h"
#include "platform/physics/detail/VehicleRecord.h"

namespace engine::detail {

// Slot table of vehicle records, reused with a new generation like the body table.
class VehicleStore {
  public:
    VehicleRecord& add(std::unique_ptr<VehicleRecord> record);
    VehicleRecord* find(VehicleId id);
    const VehicleRecord* find(VehicleId id) const;
    std::unique_ptr<VehicleRecord> release(VehicleId id);
    std::size_t size() const { return live_; }

    template <typename F>
    void forEach(F&& visit) {
        for (Slot& s : slots_) {
            if (s.record) visit(*s.record);
        }
    }

  private:
    struct Slot {
        uint32_t generation = 0;
        std::unique_ptr<VehicleRecord> record;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::size_t live_ = 0;
};

}  // namespace engine::detail
