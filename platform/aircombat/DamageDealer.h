#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {

class GameObject;
class Template;

// What every projectile or shot of the air-combat kit carries: its impact effect, who fired it, how
// much it hurts and whom it is meant for. A launcher fills Owner (and TargetTag when it has tags of
// its own) on each copy it makes; how the damage lands is the game's.
class DamageDealer : public Behaviour {
  public:
    static void describe(Describe<DamageDealer>& d);

    Ref<Template> Effect;                // impact effect, default none
    float LifeTimeEffect = 3.0f;         // seconds before that effect is removed, default 3
    Ref<GameObject> Owner;               // the shooter, credited with the damage, default none
    int Damage = 20;                     // hit points a hit removes, default 20
    std::vector<std::string> TargetTag;  // tags of what it is meant for, default none
};

}  // namespace engine
