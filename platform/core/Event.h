#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners. Raising with none is fine; a listener may subscribe or unsubscribe others
// (or itself) while the event is being raised: one unsubscribed is not called again, even later in
// that raise; one subscribed waits for the next raise.
template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;
    using Subscription = uint64_t;

    Subscription Subscribe(Listener listener) {
        Subscription id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void Unsubscribe(Subscription id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }

    void Raise(Args... args) const {
        std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot)
            if (isSubscribed(e.id)) e.listener(args...);
    }

  private:
    struct Entry {
        Subscription id;
        Listener listener;
    };
    bool isSubscribed(Subscription id) const {
        return std::any_of(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
    }
    std::vector<Entry> listeners_;
    Subscription nextId_ = 1;
};

}  // namespace engine
