#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Material;
class Template;
}  // namespace engine

namespace game {

// A glass pane that shatters into a randomly chosen pre-broken copy of itself, whose direct children
// are the shards, when a GlassBreaker hits it hard enough or, if allowed, when it is clicked.
class BreakGlass : public engine::Behaviour {
  public:
    static void describe(engine::Describe<BreakGlass>& d);

    std::vector<engine::Ref<engine::Template>> BrokenGlassGO;  // pre-broken versions, one drawn, default none
    bool BreakSound = true;                      // make the sound object when breaking, default true
    engine::Ref<engine::Template> SoundEmitter;  // object that plays the breaking sound, default none
    float SoundEmitterLifetime = 2.0f;           // seconds the sound object lives, default 2
    float ShardsLifetime = 3.0f;  // seconds the broken copy lives; 0 or less keeps it, default 3
    float ShardMass = 0.5f;       // mass of every shard, kg, default 0.5
    engine::Ref<engine::Material> ShardMaterial;  // material of every shard; none keeps theirs, default none
    bool BreakByVelocity = true;                  // break at a relative speed of BreakVelocity, default true
    float BreakVelocity = 2.0f;                   // units per second, default 2
    bool BreakByImpulse = false;                  // break at relative speed x breaker mass, default false
    float BreakImpulse = 2.0f;                    // kg units per second, default 2
    bool BreakByClick = false;                    // break when clicked or tapped, default false
    float SlowdownCoefficient = 0.6f;             // factor on a breaker's velocity when it hits, default 0.6

    // Shatters the pane; a pane breaks once.
    void BreakIt();
    void OnMouseDown() override;

    const engine::Ref<engine::GameObject>& brokenCopy() const { return BrokenGlassInstance; }

  private:
    engine::Ref<engine::GameObject> BrokenGlassInstance;
    bool broken_ = false;
};

}  // namespace game
