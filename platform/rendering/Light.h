#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace engine {

// Sunlight: parallel light travelling along its object's forward axis. The first enabled one (in
// scene order) lights the scene; others are ignored.
class Light : public Behaviour {
  public:
    Color color{1.0f, 0.96f, 0.9f, 1.0f};  // light colour, default warm white
    float intensity = 1.0f;                // brightness multiplier, default 1

    static void describe(Describe<Light>& d);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    uint64_t registrationOrder() const { return order_; }

  private:
    uint64_t order_ = 0;
};

}  // namespace engine
