#pragma once

#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The payload of the "ApplyDamage" message, copied into it.
struct DamagePackage {
    int Damage = 0;                         // hit points to remove, default 0
    engine::Ref<engine::GameObject> Owner;  // the object credited with the damage, default none
};

}  // namespace game
