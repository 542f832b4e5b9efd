#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
}

namespace engine::detail {

// Hands each registered collider a handle, which is also its shape's tag in the world. A handle names a slot
// and its generation, so one kept after its collider left finds nothing rather than the slot's next owner.
class ColliderTable {
  public:
    uint64_t add(Collider& collider);
    void remove(uint64_t tag);
    Collider* find(uint64_t tag) const {
        const auto index = static_cast<uint32_t>(tag);
        const auto generation = static_cast<uint32_t>(tag >> 32);
        if (index >= slots_.size() || slots_[index].generation != generation) return nullptr;
        return slots_[index].collider;
    }
    std::size_t size() const { return live_; }

  private:
    struct Slot {
        Collider* collider = nullptr;
        uint32_t generation = 0;  // 0 never names a collider
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::size_t live_ = 0;
};

}  // namespace engine::detail
