/*
 * Merges the ignored collider pairs set by handle with the ignored body pairs into one sorted list
 * of body pairs, and tells the world only how that list differs from the one applied before. The
 * setters and forget methods change just the two sources, so the world hears of a change at the
 * next apply. Pairs are stored in a fixed order, so (a, b) and (b, a) are the same entry.
 */
#include "platform/physics/detail/IgnoredPairs.h"

#include <algorithm>
#include <tuple>

#include "platform/physics/PhysicsWorld.h"

namespace engine::detail {

namespace {
std::pair<uint64_t, uint64_t> sorted(uint64_t a, uint64_t b) {
    return a < b ? std::pair(a, b) : std::pair(b, a);
}
}  // namespace

IgnoredPairs::BodyPair IgnoredPairs::ordered(BodyId a, BodyId b) {
    const auto key = [](BodyId id) { return std::pair(id.index, id.generation); };
    return key(a) < key(b) ? BodyPair(a, b) : BodyPair(b, a);
}

bool IgnoredPairs::less(const BodyPair& x, const BodyPair& y) {
    const auto key = [](const BodyPair& p) {
        return std::tuple(p.first.index, p.first.generation, p.second.index, p.second.generation);
    };
    return key(x) < key(y);
}

void IgnoredPairs::setUser(uint64_t a, uint64_t b, bool ignore) {
    const auto pair = sorted(a, b);
    const bool present = userIgnores(a, b);
    if (ignore && !present) user_.push_back(pair);
    if (!ignore && present) std::erase(user_, pair);
}

bool IgnoredPairs::userIgnores(uint64_t a, uint64_t b) const {
    return std::find(user_.begin(), user_.end(), sorted(a, b)) != user_.end();
}

void IgnoredPairs::forgetCollider(uint64_t tag) {
    std::erase_if(user_, [tag](const auto& p) { return p.first == tag || p.second == tag; });
}

void IgnoredPairs::addInternal(BodyId a, BodyId b) {
    if (a.isNull() || b.isNull() || a == b) return;
    // Duplicates may collect here; apply removes them from its working copy.
    internal_.push_back(ordered(a, b));
}

void IgnoredPairs::forgetBody(BodyId body) {
    std::erase_if(internal_, [body](const BodyPair& p) { return p.first == body || p.second == body; });
}

void IgnoredPairs::apply(PhysicsWorld& world, const std::function<BodyId(uint64_t)>& bodyOf) {
    wanted_ = internal_;
    for (const auto& [a, b] : user_) {
        const BodyId x = bodyOf(a);
        const BodyId y = bodyOf(b);
        // A pair with a bodiless collider, or with both colliders in one body, is passed over but
        // stays in user_, so a later apply can still map it.
        if (!x.isNull() && !y.isNull() && !(x == y)) wanted_.push_back(ordered(x, y));
    }
    std::sort(wanted_.begin(), wanted_.end(), less);
    wanted_.erase(std::unique(wanted_.begin(), wanted_.end()), wanted_.end());
    // With P and Q applied and Q and R wanted, P is released, R is ignored and Q causes no call.
    // Both searches rely on the lists being sorted by less.
    for (const BodyPair& p : applied_) {
        if (!std::binary_search(wanted_.begin(), wanted_.end(), p, less))
            world.ignoreCollision(p.first, p.second, false);
    }
    for (const BodyPair& p : wanted_) {
        if (!std::binary_search(applied_.begin(), applied_.end(), p, less))
            world.ignoreCollision(p.first, p.second, true);
    }
    // Pairs with an invalid body are not remembered as applied, so no later apply tries to release
    // them. Erasing keeps the order.
    std::erase_if(wanted_,
                  [&](const BodyPair& p) { return !world.isValid(p.first) || !world.isValid(p.second); });
    applied_.swap(wanted_);
}

}  // namespace engine::detail
