#pragma once

#include "game/flight/DamageBase.h"
#include "platform/math/Vector3.h"

namespace engine {
class LineRenderer;
class Template;
}  // namespace engine

namespace game {

// An instant shot: the moment it is made it hurts the first thing along its nose within Range and
// puts its explosion where it ended, hit or miss. Its beam then shrinks toward the far end until the
// shot is removed.
class RayShoot : public DamageBase {
  public:
    static void describe(engine::Describe<RayShoot>& d);

    int Range = 10000;                        // length of the shot, m, default 10000
    engine::Ref<engine::Template> Explosion;  // effect made where the shot ends, default none
    float LifeTime = 1.0f;                    // seconds before the shot is removed, default 1
    engine::Ref<engine::LineRenderer> Trail;  // the beam, two points, default none
    engine::Vector3 AimPoint;                 // where the shot ended (working)
    engine::Vector3 startPosition;            // the beam's near end (working)

    void Start() override;
    void Update() override;

  private:
    void ignoreOwner();
    engine::Vector3 farPoint() const;
};

}  // namespace game
