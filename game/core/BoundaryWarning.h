#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace game {

// Warns the player nearing the edge of the playing area before a boundary volume ends the level: a
// red rim over the screen that deepens as the edge comes closer, and a line of text. It sits on the
// object whose children are the boundary volumes (BoundaryTrigger with a box collider) and watches
// the player's active bodies by tag. It changes no rule: only the volumes lose the level.
class BoundaryWarning : public engine::Behaviour {
  public:
    static void describe(engine::Describe<BoundaryWarning>& d);

    float warningDistance = 60.0f;         // metres from a volume at which the warning starts, default 60
    engine::Ref<engine::CanvasGroup> rim;  // the red rim, faded in by closeness; optional, default none
    engine::Ref<engine::GameObject> warningText;  // shown while warning; optional, default none

    // Metres from the nearest player body to the nearest volume this frame; negative when none.
    float nearestDistance() const { return nearest_; }
    bool isWarning() const { return warning_; }

    void Start() override;
    void Update() override;

  private:
    float measure() const;
    void show(bool on, float closeness);

    float nearest_ = -1.0f;
    bool warning_ = false;
};

}  // namespace game
