#pragma once

#include "game/enemies/TorpedoSensor.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace game {

// A torpedo that explodes and goes at its first hit.
class TorpedoController : public TorpedoSensor {
  public:
    static void describe(engine::Describe<TorpedoController>& d);

    engine::Ref<engine::Template> explosionPrefab;  // made at the hit point, default none

  protected:
    void report(engine::GameObject& hitObject) override;
    void afterHit(const engine::RaycastHit& hit) override;
};

}  // namespace game
