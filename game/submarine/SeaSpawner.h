#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Keeps the endless sea stocked: up to `count` copies of a template live in a ring round the
// submarine; one left far behind is removed, and gaps are filled every `checkInterval` seconds.
// A new target clears "enemydie" as it starts, so nothing is added while a kill waits to be scored:
// refills run after every update of the frame and wait for the score to have counted it.
class SeaSpawner : public engine::Behaviour {
  public:
    static void describe(engine::Describe<SeaSpawner>& d);

    engine::Ref<engine::Template> prefab;   // what is kept in the sea, default none
    engine::Ref<engine::Transform> around;  // the submarine, default none
    int count = 3;                          // copies kept alive, default 3
    float minDistance = 60.0f;              // nearest a new copy is placed, units, default 60
    float maxDistance = 160.0f;             // farthest a new copy is placed, units, default 160
    float despawnDistance = 400.0f;         // a copy this far away is removed, units, default 400
    float minHeight = 8.0f;                 // lowest a copy is placed above the floor, default 8
    float maxHeight = 30.0f;                // highest, default 30
    float checkInterval = 2.0f;             // seconds between refills, default 2
    float aheadAngle = 180.0f;  // new copies within this many degrees of the heading, default 180 (anywhere)
    bool spawnAtStart = true;   // fill the ring before the first frame, default true

    void Start() override;
    void LateUpdate() override;

  private:
    void refill();
    std::vector<engine::Ref<engine::GameObject>> live_;
    float nextCheck_ = 0.0f;
};

}  // namespace game
