#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The throttle lever: held up or down (its HUD buttons, or W and S) it moves at changeRate and
// supplies the "Throttle" axis the submarine reads; it stays where it was left.
class SubmarineThrottle : public engine::Behaviour {
  public:
    static void describe(engine::Describe<SubmarineThrottle>& d);

    float value = 0.0f;                    // the throttle, minValue..1, default 0
    float minValue = -0.5f;                // full astern, default -0.5
    float changeRate = 0.8f;               // throttle per second while held, default 0.8
    engine::Ref<engine::Image> fillImage;  // lever fill, shows value as a fraction, default none
    engine::Ref<engine::Text> label;       // lever read-out, default none

    void BeginRaise();
    void EndRaise();
    void BeginLower();
    void EndLower();

    void Update() override;
    void OnDisable() override;

  private:
    bool raising_ = false;
    bool lowering_ = false;
};

}  // namespace game
