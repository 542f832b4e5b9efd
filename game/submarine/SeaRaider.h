#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Vector3.h"

namespace engine {
class Transform;
}

namespace game {

// An enemy craft: it circles where it was placed, draws its circle after a submarine that comes
// near, and with the submarine in reach turns its gun on it and fires.
class SeaRaider : public engine::Behaviour {
  public:
    static void describe(engine::Describe<SeaRaider>& d);

    float patrolRadius = 20.0f;  // circle round the start point, units, default 20
    float patrolSpeed = 6.0f;    // along the circle, units/s, default 6
    float fireRange = 90.0f;     // farthest submarine it fires at, units, default 90
    float fireInterval = 1.5f;   // seconds between shots, default 1.5
    float aimSpread = 1.5f;      // largest aim error at the target, units, default 1.5
    float chaseRange = 0.0f;     // a submarine this near draws its patrol after it, units, default 0 (never)
    float chaseSpeed = 5.0f;     // how fast the patrol circle follows, units/s, default 5
    float holdDistance = 45.0f;  // the circle stops following this near, units, default 45
    engine::Ref<engine::Transform> gun;        // turned onto the submarine, default none
    engine::Ref<engine::Transform> muzzle;     // where shots leave, default none
    engine::Ref<engine::Template> shotPrefab;  // one shot, default none

    void Start() override;
    void Update() override;

  private:
    engine::Vector3 centre_;
    float angle_ = 0.0f;
    float nextShot_ = 0.0f;
};

}  // namespace game
