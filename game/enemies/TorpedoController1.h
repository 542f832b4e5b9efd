#pragma once

#include "game/enemies/TorpedoSensor.h"

namespace game {

// A torpedo that flies on through what it hits, hurting each thing its path enters.
class TorpedoController1 : public TorpedoSensor {
  public:
    static void describe(engine::Describe<TorpedoController1>& d);

  protected:
    void report(engine::GameObject& hitObject) override;
};

}  // namespace game
