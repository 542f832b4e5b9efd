#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Template;
}

namespace game {

// Keeps a tagged population topped up: while fewer than enemyCount active objects carry Tag, it
// makes a copy of one of its templates at a random spot around itself, at most one every timeSpawn
// seconds. The counted tag is whatever the templates carry.
class EnemySpawner : public engine::Behaviour {
  public:
    static void describe(engine::Describe<EnemySpawner>& d);

    EnemySpawner() = default;

    bool Enabled = true;                                   // spawning on, default true
    std::vector<engine::Ref<engine::Template>> Objectman;  // the enemies to choose from, default none
    float timeSpawn = 3.0f;                                // least seconds between two spawns, default 3
    int enemyCount = 10;                                   // no spawn while this many carry Tag, default 10
    int radius = 10;                                       // scatter on x and z, whole metres, default 10
    std::string Tag = "Enemy";                             // the tag counted, default "Enemy"
    float timetemp = 0.0f;                                 // game time of the last spawn (working)
    int indexSpawn = 0;                                    // template of the next spawn (working)

    void Start() override;
    void Update() override;

  protected:
    // A spawner that gives each copy Tag, so the count always sees them.
    explicit EnemySpawner(bool tagsCopies) : tagsCopies_(tagsCopies) {}

  private:
    void drawTemplate();
    bool tagsCopies_ = false;
};

// The spawner that gives every copy Tag.
class EnemySpawner1 : public EnemySpawner {
  public:
    static void describe(engine::Describe<EnemySpawner1>& d);

    EnemySpawner1() : EnemySpawner(true) {}
};

}  // namespace game
