#pragma once

#include "game/shared/IDamageable.h"
#include "game/shared/ITrackable.h"
#include "platform/core/Behaviour.h"

namespace game {

// A target of the submarine mode: it takes hits until its hit points are gone, then raises
// "enemydie" for the score and goes. Guided torpedoes lock on to it.
class TorpedoTarget : public engine::Behaviour, public IDamageable, public ITrackable {
  public:
    static void describe(engine::Describe<TorpedoTarget>& d);

    float startingHpValue = 10.0f;  // hit points at start, default 10
    float hpValue = 0.0f;           // (working)

    void DoDamage(float damageValue, engine::Vector3 hitPosition, engine::Vector3 hitNormal,
                  bool doLeak) override;
    engine::GameObject* GetGameObject() override;
    engine::Transform* GetTransform() override;
    engine::Rigidbody* GetRigidBody() override;

    void Start() override;
};

}  // namespace game
