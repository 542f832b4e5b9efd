/*
 * Runs delayed and repeating method calls in a time-ordered queue. The queue holds only times and
 * ids; live_ holds the call behind each id, and byOwner_ lists each owner's ids. Every id in
 * byOwner_ must also be in live_. Owners are kept as plain pointers, so their calls must be
 * cancelled before they are destroyed.
 */
#include "platform/core/InvokeScheduler.h"

#include <algorithm>

#include "platform/core/TypeRegistry.h"

namespace engine {

// During runDue new slots wait in held_, so a call that schedules itself with no delay can't keep
// the loop going forever.
void InvokeScheduler::push(const Slot& slot) {
    if (running_)
        held_.push_back(slot);
    else
        queue_.push(slot);
}

// A negative repeatNs means a single call.
void InvokeScheduler::schedule(Behaviour& owner, const MethodInfo& method, int64_t dueNs, int64_t repeatNs) {
    uint64_t id = nextId_++;
    live_.emplace(id, Call{&owner, &method, repeatNs});
    byOwner_[&owner].push_back(id);
    push({dueNs, nextSeq_++, id});
}

void InvokeScheduler::forget(uint64_t id) {
    auto it = live_.find(id);
    if (it == live_.end()) return;
    auto owned = byOwner_.find(it->second.owner);
    if (owned != byOwner_.end()) {
        std::erase(owned->second, id);
        if (owned->second.empty()) byOwner_.erase(owned);
    }
    live_.erase(it);
}

void InvokeScheduler::cancel(const Behaviour& owner, std::string_view method) {
    auto owned = byOwner_.find(&owner);
    if (owned == byOwner_.end()) return;
    // Entries stay in the queue and are skipped when they come up.
    if (method.empty()) {
        for (uint64_t id : owned->second) live_.erase(id);
        byOwner_.erase(owned);
        return;
    }
    // Copied because forget erases from this list and may remove it altogether.
    std::vector<uint64_t> ids = owned->second;
    for (uint64_t id : ids)
        if (live_.at(id).method->name == method) forget(id);
}

bool InvokeScheduler::isInvoking(const Behaviour& owner, std::string_view method) const {
    auto owned = byOwner_.find(&owner);
    if (owned == byOwner_.end()) return false;
    if (method.empty()) return !owned->second.empty();
    return std::any_of(owned->second.begin(), owned->second.end(),
                       [&](uint64_t id) { return live_.at(id).method->name == method; });
}

void InvokeScheduler::runDue(int64_t nowNs, const std::function<void(Behaviour&, const MethodInfo&)>& call) {
    running_ = true;
    while (!queue_.empty() && queue_.top().dueNs <= nowNs) {
        Slot slot = queue_.top();
        queue_.pop();
        auto it = live_.find(slot.id);
        if (it == live_.end()) continue;  // cancelled
        // Copied because the call may cancel itself and erase the entry.
        Call entry = it->second;
        // Repeats count from the due time, not from now, so lateness doesn't add up: due at 100
        // with repeat 50, run at 130, comes next at 150. A single call is forgotten before it
        // runs, so it can schedule itself again.
        if (entry.repeatNs >= 0)
            held_.push_back({slot.dueNs + entry.repeatNs, nextSeq_++, slot.id});
        else
            forget(slot.id);
        call(*entry.owner, *entry.method);
    }
    running_ = false;
    for (const Slot& slot : held_) queue_.push(slot);
    held_.clear();
}

}  // namespace engine
