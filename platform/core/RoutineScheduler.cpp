/*
 * Owns coroutine frames by id and runs each up to its next suspension. start takes the frame over
 * and resumes it at once; resume then reads the wait left in the promise and files the id in
 * timed_ or nextFrame_, from where resumeDue picks it up. live_ decides what still exists: finish
 * removes the id there and destroys the frame, and ids left behind in the wait lists are skipped
 * when due. Routines may start or stop others while they run.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& [id, entry] : live_)
        if (entry.handle) entry.handle.destroy();
}

Coroutine RoutineScheduler::start(Behaviour& owner, Routine routine, std::string name, int64_t nowNs,
                                  int frame) {
    Routine::Handle handle = routine.release();
    if (!handle) return {};
    uint64_t id = nextId_++;
    live_.emplace(id, Entry{handle, &owner, std::move(name)});
    byOwner_[&owner].push_back(id);
    // Both maps must hold the id by now, as the routine may stop itself or its owner's routines in
    // this first stretch. One that ends without waiting gives an empty Coroutine.
    resume(id, nowNs, frame);
    return live_.count(id) ? Coroutine{id} : Coroutine{};
}

void RoutineScheduler::finish(uint64_t id, bool keepOwnerList) {
    auto it = live_.find(id);
    if (it == live_.end()) return;
    auto owned = byOwner_.find(it->second.owner);
    if (owned != byOwner_.end() && !keepOwnerList) {
        std::erase(owned->second, id);
        if (owned->second.empty()) byOwner_.erase(owned);
    }
    Routine::Handle handle = it->second.handle;
    // The entry goes before the frame, so destructors of the routine's locals that call back in no
    // longer find this id.
    live_.erase(it);
    handle.destroy();
}

void RoutineScheduler::stop(uint64_t id) {
    auto it = live_.find(id);
    if (it == live_.end()) return;
    // Destroying a coroutine that is not suspended is undefined behaviour, so a running one is
    // only marked.
    if (it->second.resuming)
        it->second.stopRequested = true;  // a routine stopping itself ends when it next suspends
    else
        finish(id);
}

void RoutineScheduler::stopNamed(const Behaviour& owner, std::string_view name) {
    auto owned = byOwner_.find(&owner);
    if (owned == byOwner_.end()) return;
    // A copy, because finish edits the owner's list and may erase it.
    std::vector<uint64_t> ids = owned->second;
    for (uint64_t id : ids)
        if (live_.count(id) && live_.at(id).name == name) stop(id);
}

void RoutineScheduler::stopAll(const Behaviour& owner) {
    auto owned = byOwner_.find(&owner);
    if (owned == byOwner_.end()) return;
    // Taken whole, so stopping many is linear; one still resuming keeps its place until it ends.
    std::vector<uint64_t> ids = std::move(owned->second);
    byOwner_.erase(owned);
    std::vector<uint64_t> stillResuming;
    for (uint64_t id : ids) {
        auto it = live_.find(id);
        if (it == live_.end()) continue;
        if (it->second.resuming) {
            it->second.stopRequested = true;
            stillResuming.push_back(id);
        } else {
            finish(id, true);
        }
    }
    if (!stillResuming.empty()) byOwner_[&owner] = std::move(stillResuming);
}

void RoutineScheduler::resume(uint64_t id, int64_t nowNs, int frame) {
    Entry& entry = live_.at(id);
    Routine::Handle handle = entry.handle;
    // Cleared so an old wait is not read again after this resume.
    handle.promise().wait = {};
    entry.resuming = true;
    handle.resume();
    auto it = live_.find(id);
    if (it == live_.end()) return;
    it->second.resuming = false;
    auto& promise = handle.promise();
    if (promise.error) {
        // Error, owner and name are copied out first, since finish destroys the promise and the
        // entry that hold them.
        std::exception_ptr error = promise.error;
        promise.error = nullptr;
        Behaviour* owner = it->second.owner;
        std::string name = it->second.name;
        finish(id);
        if (onError_) onError_(*owner, name, error);
        return;
    }
    // A stop asked for during the resume wins over the new wait.
    if (handle.done() || it->second.stopRequested) return finish(id);
    const RoutineWait& wait = promise.wait;
    if (wait.kind == RoutineWait::Kind::Seconds && wait.seconds > 0)
        timed_.push({nowNs + Clock::fromFloatSeconds(wait.seconds), nextSeq_++, id});
    else
        nextFrame_.push_back({frame, id});
}

void RoutineScheduler::resumeDue(int64_t nowNs, int frame) {
    // Collect first: what suspends while this runs waits for a later frame.
    std::vector<uint64_t> due;
    while (!timed_.empty() && timed_.top().dueNs <= nowNs) {
        due.push_back(timed_.top().id);
        timed_.pop();
    }
    if (!nextFrame_.empty()) {
        // Moves the due waits to the back, both groups keeping their order. In frame 8, a wait
        // begun in frame 7 is due and one begun in 8 stays.
        auto split = std::stable_partition(nextFrame_.begin(), nextFrame_.end(),
                                           [frame](const Framed& f) { return f.frame >= frame; });
        for (auto it = split; it != nextFrame_.end(); ++it) due.push_back(it->id);
        nextFrame_.erase(split, nextFrame_.end());
    }
    // A routine resumed earlier in this loop may have stopped a later one.
    for (uint64_t id : due)
        if (live_.count(id)) resume(id, nowNs, frame);
}

}  // namespace engine
