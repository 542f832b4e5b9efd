#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Template;
}

namespace game {

// Drops copies of one template from 20 m above a random spot around itself, one every few frames
// while fewer than enemyCount active objects carry the template's tag. Each copy gets a random
// width. The spawner itself is not drawn.
class Spawner : public engine::Behaviour {
  public:
    static void describe(engine::Describe<Spawner>& d);

    engine::Ref<engine::Template> Objectman;  // what is dropped; its tag is the one counted, default none
    float timeSpawn = 0.0f;                   // frames since the last drop (working)
    int timeSpawnMax = 0;                     // frames between drops; 0 or less means 10, default 0
    float enemyCount = 10.0f;                 // drops while fewer carry the tag, default 10
    int radian = 10;                          // scatter on x and z, whole metres, default 10

    void Start() override;
    void Update() override;

  private:
    std::string countedTag_;
};

}  // namespace game
