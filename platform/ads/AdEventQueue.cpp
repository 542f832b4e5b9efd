/*
 * Holds delayed actions in an unsorted list and puts them in order just when they fall due.
 */
#include "platform/ads/AdEventQueue.h"

#include <algorithm>

namespace engine {

void AdEventQueue::push(int64_t dueNs, std::function<void()> action) {
    entries_.push_back({dueNs, nextSeq_++, std::move(action)});
}

void AdEventQueue::runDue(int64_t nowNs) {
    // Due entries are moved out before the first action runs, so an action that calls push or
    // clear changes entries_ without touching the list being walked.
    std::vector<Entry> due;
    auto firstLater = std::stable_partition(entries_.begin(), entries_.end(),
                                            [nowNs](const Entry& e) { return e.dueNs <= nowNs; });
    due.assign(std::make_move_iterator(entries_.begin()), std::make_move_iterator(firstLater));
    entries_.erase(entries_.begin(), firstLater);
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.dueNs != b.dueNs ? a.dueNs < b.dueNs : a.seq < b.seq;
    });
    for (Entry& e : due) e.action();
}

}  // namespace engine
