#pragma once

#include "platform/core/Behaviour.h"

namespace game {

class carAi;
class carAi3;
class carAi4;
class carAiNw;

// Wakes the sleeping enemy behaviour on its own object when the player enters the object's trigger
// volume (its size is the activation range). Waking starts the enemy's fire cycle once; later entries
// find it awake already.
class EnemyActivation : public engine::Behaviour {
  public:
    void OnTriggerEnter(engine::Collider& other) override;

  protected:
    // Switches on the enemy it wakes; a missing one stops the entry with an error line.
    virtual void wake() = 0;
};

// Wakes the armed walker, carAi3.
class EnemyActive1 : public EnemyActivation {
  protected:
    void wake() override;
};

// Wakes the enemy car, carAi.
class EnemyActive2 : public EnemyActivation {
  protected:
    void wake() override;
};

// Wakes the twin-gun walker, carAi4.
class EnemyActive3 : public EnemyActivation {
  protected:
    void wake() override;
};

// Wakes the second enemy car, carAiNw, and makes its rigid body kinematic so forces leave it be.
class EnemyActive4 : public EnemyActivation {
  protected:
    void wake() override;
};

}  // namespace game
