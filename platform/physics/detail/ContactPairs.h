#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include "platform/physics/ContactEvent.h"
#include "platform/physics/detail/ColliderTable.h"

namespace engine::detail {

// Two colliders touching, by handle: a is the smaller handle.
struct PairKey {
    uint64_t a = 0;
    uint64_t b = 0;
    bool trigger = false;
    auto operator<=>(const PairKey&) const = default;
};

// What happened to a pair in one step. event indexes the world's events of the step (the one addressed to a),
// or is -1 for an exit.
struct PairChange {
    ContactPhase phase = ContactPhase::Enter;
    PairKey key;
    int32_t event = -1;
    bool announcedA = false;  // a has been told of the contact (its enter callback went out)
    bool announcedB = false;
};

// A pair that ended because one of its colliders left, seen from the one that stays.
struct EndedPair {
    uint64_t other = 0;
    bool trigger = false;
    bool otherAnnounced = false;
};

// The collider pairs in contact, kept from step to step. Each step's contacts are compared with the last
// ones per pair of colliders, whatever bodies they were in: a collider moving to another body (a rigidbody
// added or removed) keeps its contacts going instead of ending and beginning them again.
class ContactPairs {
  public:
    // Replaces the pairs with those of the step's events whose colliders are still registered, and lists
    // what began, went on and ended, in handle order. Pairs of colliders that left without removeAll come out
    // as exits whose handles no longer resolve.
    void update(const std::vector<ContactEvent>& events, const ColliderTable& live,
                std::vector<PairChange>& out);
    // Records that side a (or b) of the pair has had its enter callback; false when the pair is gone.
    bool announce(const PairKey& key, bool sideA);
    // Removes every pair of the collider and appends what the other sides need to hear.
    void removeAll(uint64_t tag, std::vector<EndedPair>& out);
    std::size_t size() const { return pairs_.size(); }

  private:
    struct Pair {
        PairKey key;
        bool announcedA = false;
        bool announcedB = false;
        bool removed = false;  // one side left since the last update
    };
    struct Touch {
        PairKey key;
        int32_t event = 0;
    };
    void gather(const std::vector<ContactEvent>& events, const ColliderTable& live);
    void index();

    std::vector<Pair> pairs_;    // sorted by key, so by a
    std::vector<uint32_t> byB_;  // positions in pairs_, sorted by b, built at the first removal after an
                                 // update: a leaving collider's pairs are found without a scan
    bool indexed_ = false;
    std::vector<Pair> next_;
    std::vector<Touch> touches_;
};

}  // namespace engine::detail
