#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {

// The live members of one kind of service component (cameras, renderers, map items), kept in the
// order they woke, which is scene order. Services query these lists every frame instead of walking
// every object. A member is found by its order (T::registrationOrder()), not by a walk of the list: a
// city of ten thousand renderers waking or leaving one by one stays linear, not quadratic.
template <class T>
class ComponentList {
  public:
    // A number that orders components by when they first woke; taken once, in Awake.
    static uint64_t nextOrder() {
        static uint64_t counter = 0;
        return ++counter;
    }

    void add(T& component, uint64_t order) {
        erase(component, order);
        auto at = std::upper_bound(entries_.begin(), entries_.end(), order,
                                   [](uint64_t o, const Entry& e) { return o < e.order; });
        entries_.insert(at, Entry{order, Ref<T>(&component), &component});
    }

    void remove(const T& component) { erase(component, component.registrationOrder()); }

    // Members still alive, in order.
    std::vector<T*> live() const {
        std::vector<T*> out;
        out.reserve(entries_.size());
        for (const Entry& e : entries_)
            if (T* c = e.ref.get()) out.push_back(c);
        return out;
    }

    template <class F>
    void forEach(F&& call) const {
        for (const Entry& e : entries_)
            if (T* c = e.ref.get()) call(*c);
    }

    bool empty() const { return entries_.empty(); }

  private:
    struct Entry {
        uint64_t order;
        Ref<T> ref;  // guards against a member destroyed without leaving the list
        const T* raw;
    };
    struct ByOrder {
        bool operator()(const Entry& e, uint64_t o) const { return e.order < o; }
        bool operator()(uint64_t o, const Entry& e) const { return o < e.order; }
    };

    void erase(const T& component, uint64_t order) {
        auto [from, to] = std::equal_range(entries_.begin(), entries_.end(), order, ByOrder{});
        entries_.erase(std::remove_if(from, to, [&](const Entry& e) { return e.raw == &component; }), to);
    }

    std::vector<Entry> entries_;
};

}  // namespace engine
