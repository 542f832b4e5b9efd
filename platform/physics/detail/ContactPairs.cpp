/*
 * Keeps the touching collider pairs in a list sorted by key and turns each step's contact events
 * into enter, stay and exit changes by merging the sorted touches with the pairs of the step
 * before. An update rebuilds the list. Between updates a caller only sets flags on entries,
 * through announce or removeAll, and moves none, so binary search by a and through the index by b
 * stays valid.
 */
#include "platform/physics/detail/ContactPairs.h"

#include <algorithm>

namespace engine::detail {

void ContactPairs::gather(const std::vector<ContactEvent>& events, const ColliderTable& live) {
    touches_.clear();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const ContactEvent& e = events[i];
        // Each touching pair comes once from each side; the side with the smaller handle stands for both.
        if (e.phase == ContactPhase::Exit || !(e.shapeTag < e.otherShapeTag)) continue;
        if (live.find(e.shapeTag) == nullptr || live.find(e.otherShapeTag) == nullptr) continue;
        touches_.push_back(Touch{PairKey{e.shapeTag, e.otherShapeTag, e.isTrigger}, static_cast<int32_t>(i)});
    }
    // Two colliders may have several events in one step. The event index breaks the tie, so the
    // earliest comes first in its run and is the one that update keeps.
    std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) {
        return x.key != y.key ? x.key < y.key : x.event < y.event;
    });
}

void ContactPairs::update(const std::vector<ContactEvent>& events, const ColliderTable& live,
                          std::vector<PairChange>& out) {
    gather(events, live);
    next_.clear();
    auto before = pairs_.begin();
    // A pair marked removed was already reported by removeAll, so it ends here without a second
    // exit.
    const auto ended = [&out](const Pair& p) {
        if (!p.removed) out.push_back(PairChange{ContactPhase::Exit, p.key, -1, p.announcedA, p.announcedB});
    };
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        const Touch& t = touches_[i];
        if (i > 0 && touches_[i - 1].key == t.key) continue;
        // Old pairs with keys below this touch were not touched in this step. With old pairs (1,2)
        // and (1,5) and a single touch (1,5), the first ends here and the second goes on as a
        // stay.
        for (; before != pairs_.end() && before->key < t.key; ++before) ended(*before);
        if (before != pairs_.end() && before->key == t.key) {
            out.push_back(
                PairChange{ContactPhase::Stay, t.key, t.event, before->announcedA, before->announcedB});
            // Copying the old pair carries its announced flags into the next step.
            next_.push_back(*before);
            ++before;
        } else if (events[t.event].phase == ContactPhase::Stay) {
            // A resting contact nobody heard, heard again: it never stopped, and its enter went out long ago.
            out.push_back(PairChange{ContactPhase::Stay, t.key, t.event, true, true});
            next_.push_back(Pair{t.key, true, true});
        } else {
            out.push_back(PairChange{ContactPhase::Enter, t.key, t.event, false, false});
            next_.push_back(Pair{t.key});
        }
    }
    for (; before != pairs_.end(); ++before) ended(*before);
    pairs_.swap(next_);
    // byB_ holds positions in the list just swapped out, so it must be rebuilt before its next
    // use.
    indexed_ = false;
}

void ContactPairs::index() {
    if (indexed_) return;
    indexed_ = true;
    byB_.resize(pairs_.size());
    for (std::size_t i = 0; i < byB_.size(); ++i) byB_[i] = static_cast<uint32_t>(i);
    std::sort(byB_.begin(), byB_.end(), [this](uint32_t x, uint32_t y) {
        return pairs_[x].key.b != pairs_[y].key.b ? pairs_[x].key.b < pairs_[y].key.b : x < y;
    });
}

bool ContactPairs::announce(const PairKey& key, bool sideA) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const Pair& p, const PairKey& k) { return p.key < k; });
    if (it == pairs_.end() || it->key != key || it->removed) return false;
    (sideA ? it->announcedA : it->announcedB) = true;
    return true;
}

void ContactPairs::removeAll(uint64_t tag, std::vector<EndedPair>& out) {
    // Pairs are only marked here; the next update leaves them out.
    index();
    auto first = std::lower_bound(pairs_.begin(), pairs_.end(), tag,
                                  [](const Pair& p, uint64_t t) { return p.key.a < t; });
    // The list is sorted by a first, so the pairs with this collider as a form one unbroken run.
    for (auto it = first; it != pairs_.end() && it->key.a == tag; ++it) {
        if (it->removed) continue;
        it->removed = true;
        out.push_back(EndedPair{it->key.b, it->key.trigger, it->announcedB});
    }
    // The other pairs have the collider as b, the larger handle. No pair is met in both loops,
    // since gather only lets in pairs with a below b.
    auto fromB = std::lower_bound(byB_.begin(), byB_.end(), tag,
                                  [this](uint32_t i, uint64_t t) { return pairs_[i].key.b < t; });
    for (auto it = fromB; it != byB_.end() && pairs_[*it].key.b == tag; ++it) {
        Pair& p = pairs_[*it];
        if (p.removed) continue;
        p.removed = true;
        out.push_back(EndedPair{p.key.a, p.key.trigger, p.announcedA});
    }
}

}  // namespace engine::detail
