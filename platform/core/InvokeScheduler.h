#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;
struct MethodInfo;

// Delayed calls by method name. Scheduling and running are O(log n); a frame with nothing due
// costs one look at the top of the queue.
class InvokeScheduler {
  public:
    void schedule(Behaviour& owner, const MethodInfo& method, int64_t dueNs, int64_t repeatNs);
    // Cancels the owner's calls of that method, or all of them when method is empty.
    void cancel(const Behaviour& owner, std::string_view method = {});
    bool isInvoking(const Behaviour& owner, std::string_view method = {}) const;
    // Runs every call due by now. Each is taken off the queue before it runs; calls scheduled
    // while this runs wait for the next frame.
    void runDue(int64_t nowNs, const std::function<void(Behaviour&, const MethodInfo&)>& call);
    std::size_t pending() const { return live_.size(); }

  private:
    struct Call {
        Behaviour* owner;
        const MethodInfo* method;
        int64_t repeatNs;  // < 0: once
    };
    struct Slot {
        int64_t dueNs;
        uint64_t seq;  // keeps calls due at the same time in the order they were made
        uint64_t id;
        bool operator>(const Slot& o) const { return dueNs != o.dueNs ? dueNs > o.dueNs : seq > o.seq; }
    };
    void push(const Slot& slot);
    void forget(uint64_t id);

    std::priority_queue<Slot, std::vector<Slot>, std::greater<Slot>> queue_;
    std::unordered_map<uint64_t, Call> live_;
    std::unordered_map<const Behaviour*, std::vector<uint64_t>> byOwner_;
    std::vector<Slot> held_;
    bool running_ = false;
    uint64_t nextId_ = 1;
    uint64_t nextSeq_ = 1;
};

}  // namespace engine
