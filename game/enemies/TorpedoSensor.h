#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
struct RaycastHit;
}  // namespace engine

namespace game {

// What both torpedo classes share: each frame a ray over the stretch flown since the previous
// frame, along the torpedo's facing, so a hit anywhere on that stretch is found however fast it
// flies. What a hit does is the class's; the motion comes from another behaviour.
class TorpedoSensor : public engine::Behaviour {
  public:
    static void describe(engine::Describe<TorpedoSensor>& d);

    engine::Vector3 previousPosition;  // where it was at the end of the previous frame
    float damageValue = 0.0f;          // passed to the IDamageable of what it hits, default 0

    void OnEnable() override;
    void Update() override;

    void DoRaycast();
    void Healthmang();

  protected:
    TorpedoSensor() = default;

    // The rows chosen by the tag of the object the hit reports.
    virtual void report(engine::GameObject& hitObject) = 0;
    // The rows both classes start with, in their order: the enemy kinds, then the car.
    static void reportFirstRows(engine::GameObject& hitObject);
    // After the damage: what becomes of the torpedo.
    virtual void afterHit(const engine::RaycastHit&) {}
};

}  // namespace game
