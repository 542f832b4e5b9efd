#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Routine.h"

namespace engine {

class Behaviour;

// Runs suspended routines when their wait is over. A frame with none due costs a look at the
// top of the time queue and the (usually short) list of one-frame waits.
class RoutineScheduler {
  public:
    ~RoutineScheduler();

    using ErrorHandler = std::function<void(Behaviour&, const std::string& name, std::exception_ptr)>;
    void setErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }

    Coroutine start(Behaviour& owner, Routine routine, std::string name, int64_t nowNs, int frame);
    void stop(uint64_t id);
    void stopNamed(const Behaviour& owner, std::string_view name);
    void stopAll(const Behaviour& owner);
    void resumeDue(int64_t nowNs, int frame);
    std::size_t running() const { return live_.size(); }

  private:
    struct Entry {
        Routine::Handle handle;
        Behaviour* owner;
        std::string name;
        bool resuming = false;
        bool stopRequested = false;
    };
    struct Timed {
        int64_t dueNs;
        uint64_t seq;
        uint64_t id;
        bool operator>(const Timed& o) const { return dueNs != o.dueNs ? dueNs > o.dueNs : seq > o.seq; }
    };
    struct Framed {
        int frame;  // the frame it started waiting in; it resumes in a later one
        uint64_t id;
    };
    void resume(uint64_t id, int64_t nowNs, int frame);
    void finish(uint64_t id, bool keepOwnerList = false);

    std::unordered_map<uint64_t, Entry> live_;
    std::unordered_map<const Behaviour*, std::vector<uint64_t>> byOwner_;
    std::priority_queue<Timed, std::vector<Timed>, std::greater<Timed>> timed_;
    std::vector<Framed> nextFrame_;
    ErrorHandler onError_;
    uint64_t nextId_ = 1;
    uint64_t nextSeq_ = 1;
};

}  // namespace engine
