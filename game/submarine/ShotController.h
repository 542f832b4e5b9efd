#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Vector3.h"

namespace engine {
class LineRenderer;
class Rigidbody;
}  // namespace engine

namespace game {

// A bullet that checks the path it flew each frame, so a fast shot cannot pass through a thin hull,
// and draws a short line trail behind it. Something else on its template moves it.
class ShotController : public engine::Behaviour {
  public:
    static void describe(engine::Describe<ShotController>& d);

    float damageValue = 1.0f;                       // damage per hit, default 1
    engine::Ref<engine::Template> hitEffectPrefab;  // made at the hit point, default none
    float trailLength = 2.0f;                       // longest trail, units, default 2

    engine::Vector3 previousPosition;                 // (working)
    engine::Vector3 startPosition;                    // (working)
    engine::Ref<engine::Rigidbody> rBody;             // (working)
    engine::Ref<engine::LineRenderer> trailRenderer;  // (working)

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void DoHitScan();
};

}  // namespace game
