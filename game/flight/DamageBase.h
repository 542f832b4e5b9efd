#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

namespace game {

// What every damage dealer of the air combat carries: the impact effect, who fired it, how much it
// hurts and whom it is meant for. The launcher that makes a projectile fills Owner.
class DamageBase : public engine::Behaviour {
  public:
    static void describe(engine::Describe<DamageBase>& d);

    engine::Ref<engine::Template> Effect;   // impact effect, default none
    float LifeTimeEffect = 3.0f;            // seconds before that effect is removed, default 3
    engine::Ref<engine::GameObject> Owner;  // the shooter, credited with the damage, default none
    int Damage = 20;                        // hit points a hit removes, default 20
    std::vector<std::string> TargetTag;     // tags of what it is meant for, default none
};

}  // namespace game
