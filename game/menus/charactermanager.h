#pragma once

#include "platform/assets/Material.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

// Dresses the robot with the material set of the robot chosen in the second garage ("player").
class charactermanager : public engine::Behaviour {
  public:
    static void describe(engine::Describe<charactermanager>& d);

    using MaterialRef = engine::Ref<engine::Material>;
    MaterialRef mainmatrl, mainmatrl1, mainmatrl2;  // targets, default none
    MaterialRef matrl11, matrl23, matrl2;           // robot 0's set, default none
    MaterialRef matrl22, matrl24, matrl3;           // robot 1's set, default none
    MaterialRef matrl33, matrl25, matrl4;           // robot 2's set, default none
    MaterialRef matrl222, matrl333, matrl444;       // robot 3's set, default none

    void Start() override;

  private:
    void dress(const MaterialRef& first, const MaterialRef& second, const MaterialRef& third);
};

}  // namespace game
