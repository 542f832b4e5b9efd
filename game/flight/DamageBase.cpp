#include "game/flight/DamageBase.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace game {

void DamageBase::describe(engine::Describe<DamageBase>& d) {
    d.field("Effect", &DamageBase::Effect)
        .field("LifeTimeEffect", &DamageBase::LifeTimeEffect)
        .field("Owner", &DamageBase::Owner)
        .field("Damage", &DamageBase::Damage)
        .field("TargetTag", &DamageBase::TargetTag);
}

}  // namespace game
