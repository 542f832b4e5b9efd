#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace engine {

// Handlers of one ad service event. A handler subscribed with an owner is dropped once the owner is
// destroyed, so the service never calls into a dead behaviour; each call is guarded like any other
// behaviour callback. A handler subscribed or unsubscribed while the event is raised takes effect
// from the next raise, except that one unsubscribed is not called again.
template <class... Args>
class AdEvent {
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
    // Handlers whose owner (if any) is alive.
    size_t listenerCount() const {
        return static_cast<size_t>(
            std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.alive(); }));
    }

    // Called by the ad service between frames.
    void raise(Engine& engine, std::string_view what, const Args&... args) {
        std::erase_if(entries_, [](const Entry& e) { return !e.alive(); });
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (!isSubscribed(e.id) || !e.alive()) continue;
            engine.guarded(e.owner.get(), what, [&] { e.listener(args...); });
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
