#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Deliveries of the ad service, due at a point of unscaled time. They run between frames, never
// inside the request that caused them.
class AdEventQueue {
  public:
    void push(int64_t dueNs, std::function<void()> action);
    // Runs what is due at nowNs, by due time then by order of pushing. Anything pushed while these
    // run waits for the next call, so a handler's own request is answered a frame later at soonest.
    void runDue(int64_t nowNs);
    size_t pending() const { return entries_.size(); }
    void clear() { entries_.clear(); }

  private:
    struct Entry {
        int64_t dueNs;
        uint64_t seq;
        std::function<void()> action;
    };
    std::vector<Entry> entries_;
    uint64_t nextSeq_ = 0;
};

}  // namespace engine
