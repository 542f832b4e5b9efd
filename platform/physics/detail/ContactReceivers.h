#pragma once

#include <array>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {
class Behaviour;
class Collider;
class GameObject;
struct TypeInfo;
}  // namespace engine

namespace engine::detail {

// Finds the behaviours that hear about a collider's contacts: those on its object and on its rigidbody's
// object. The physics components themselves have nothing to hear, so a contact between plain bodies costs
// no callback at all. For a stay, a behaviour whose type leaves that stay callback empty is left out too:
// a standing crowd of triggers makes thousands of stays a step.
class ContactReceivers {
  public:
    // Which behaviours a call is for: every one, or those that hear the trigger or collision stays.
    enum class Hearing { All, TriggerStay, CollisionStay };

    ContactReceivers();
    void collect(const Collider& collider, std::vector<Ref<Behaviour>>& out,
                 Hearing hearing = Hearing::All) const;
    void collect(const GameObject& object, std::vector<Ref<Behaviour>>& out,
                 Hearing hearing = Hearing::All) const;
    // Whether anything hears of the collider's contacts at all.
    bool any(const Collider& collider) const;
    bool any(const GameObject& object) const;

  private:
    std::array<const TypeInfo*, 5> physicsTypes_;
};

}  // namespace engine::detail
