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
    std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) {
        return x.key != y.key ? x.key < y.key : x.event < y.event;
    });
}

void ContactPairs::update(const std::vector<ContactEvent>& events, const ColliderTable& live,
                          std::vector<PairChange>& out) {
    gather(events, live);
    next_.clear();
    auto before = pairs_.begin();
    const auto ended = [&out](const Pair& p) {
        out.push_back(PairChange{ContactPhase::Exit, p.key, -1, p.announcedA, p.announcedB});
    };
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        const Touch& t = touches_[i];
        if (i > 0 && touches_[i - 1].key == t.key) continue;
        for (; before != pairs_.end() && before->key < t.key; ++before) ended(*before);
        if (before != pairs_.end() && before->key == t.key) {
            out.push_back(PairChange{ContactPhase::Stay, t.key, t.event, before->announcedA, before->announcedB});
            next_.push_back(*before);
            ++before;
        } else {
            out.push_back(PairChange{ContactPhase::Enter, t.key, t.event, false, false});
            next_.push_back(Pair{t.key});
        }
    }
    for (; before != pairs_.end(); ++before) ended(*before);
    pairs_.swap(next_);
}

bool ContactPairs::announce(const PairKey& key, bool sideA) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const Pair& p, const PairKey& k) { return p.key < k; });
    if (it == pairs_.end() || it->key != key) return false;
    (sideA ? it->announcedA : it->announcedB) = true;
    return true;
}

void ContactPairs::removeAll(uint64_t tag, std::vector<EndedPair>& out) {
    std::erase_if(pairs_, [&](const Pair& p) {
        if (p.key.a == tag) {
            out.push_back(EndedPair{p.key.b, p.key.trigger, p.announcedB});
        } else if (p.key.b == tag) {
            out.push_back(EndedPair{p.key.a, p.key.trigger, p.announcedA});
        } else {
            return false;
        }
        return true;
    });
}

}  // namespace engine::detail
