#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::detail {

// Records in slots named by generation-checked ids ({index, generation}): a slot freed by release is
// reused with a new generation, so an id kept after its record went is recognised as stale.
template <class Record, class Id>
class SlotStore {
  public:
    Record& add(std::unique_ptr<Record> record) {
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
        record->id = Id{slot, s.generation};
        s.record = std::move(record);
        ++live_;
        return *s.record;
    }
    // The record named by id, or null when the id is null or stale.
    Record* find(Id id) {
        if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
        Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.record.get() : nullptr;
    }
    const Record* find(Id id) const { return const_cast<SlotStore*>(this)->find(id); }
    Record* atSlot(uint32_t slot) { return slot < slots_.size() ? slots_[slot].record.get() : nullptr; }
    std::unique_ptr<Record> release(Id id) {
        if (!find(id)) return nullptr;
        --live_;
        free_.push_back(id.index);
        return std::move(slots_[id.index].record);
    }
    std::size_t size() const { return live_; }

    // Visits live records in slot order, which keeps every pass over them reproducible.
    template <typename F>
    void forEach(F&& visit) {
        for (Slot& s : slots_)
            if (s.record) visit(*s.record);
    }

  private:
    struct Slot {
        uint32_t generation = 0;
        std::unique_ptr<Record> record;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::size_t live_ = 0;
};

}  // namespace engine::detail
