#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace engine {

// The scene's ambient light, sky and fog, as a component on any scene object. The first enabled
// one counts; without one the defaults below apply.
class SceneLighting : public Behaviour {
  public:
    Color ambient{0.25f, 0.27f, 0.3f, 1.0f};     // light from everywhere, default dim blue-grey
    Color skyTop{0.25f, 0.45f, 0.85f, 1.0f};     // sky straight up, default blue
    Color skyHorizon{0.75f, 0.82f, 0.9f, 1.0f};  // sky at and below the horizon, default pale blue
    bool fog = true;                             // far things fade into the fog colour, default true
    Color fogColor{0.75f, 0.82f, 0.9f, 1.0f};    // colour far things fade to, default pale blue
    float fogStart = 50.0f;                      // view depth where fog begins, world units, default 50
    float fogEnd = 300.0f;                       // view depth of full fog, world units, default 300

    static void describe(Describe<SceneLighting>& d);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    uint64_t registrationOrder() const { return order_; }

  private:
    uint64_t order_ = 0;
};

}  // namespace engine
