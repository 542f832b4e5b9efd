#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

// The payload of the "ApplyDamage" message, copied into it.
struct DamagePackage {
    int Damage = 0;                         // hit points to remove, default 0
    engine::Ref<engine::GameObject> Owner;  // the object credited with the damage, default none
};

}  // namespace game
