#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

// Runs a listener on behalf of its owner, as the engine runs the owner's own callbacks: a failure is
// one error line naming the owner and what was raised, and the raise goes on.
void callGuarded(const Component& owner, std::string_view what, const std::function<void()>& call);

// A list of listeners. A listener subscribed with an owner is dropped once the owner is destroyed,
// so a raise never calls into a dead behaviour, and each call to it is guarded. Raising with none
// is fine; a listener may subscribe or unsubscribe others (or itself) while the event is being
// raised: one unsubscribed is not called again, even later in that raise; one subscribed waits for
// the next raise.
template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;
    using Subscription = uint64_t;

    Subscription Subscribe(const Component& owner, Listener listener) {
        return add(Ref<const Component>(&owner), true, std::move(listener));
    }
    Subscription Subscribe(Listener listener) { return add({}, false, std::move(listener)); }
    void Unsubscribe(Subscription id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { entries_.clear(); }
    // Listeners whose owner (if any) is alive.
    size_t listenerCount() const {
        return static_cast<size_t>(
            std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.alive(); }));
    }
    bool empty() const { return listenerCount() == 0; }

    void Raise(const Args&... args) { RaiseNamed("event", args...); }
    // `what` names the raise in the error line of an owned listener that fails.
    void RaiseNamed(std::string_view what, const Args&... args) {
        std::erase_if(entries_, [](const Entry& e) { return !e.alive(); });
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (!isSubscribed(e.id) || !e.alive()) continue;
            if (e.owned)
                callGuarded(*e.owner, what, [&] { e.listener(args...); });
            else
                e.listener(args...);
        }
    }

  private:
    struct Entry {
        Subscription id;
        Ref<const Component> owner;
        bool owned;
        Listener listener;
        bool alive() const { return !owned || owner; }
    };
    Subscription add(Ref<const Component> owner, bool owned, Listener listener) {
        Subscription id = nextId_++;
        entries_.push_back({id, std::move(owner), owned, std::move(listener)});
        return id;
    }
    bool isSubscribed(Subscription id) const {
        return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    }

    std::vector<Entry> entries_;
    Subscription nextId_ = 1;
};

}  // namespace engine
