#pragma once

#include "platform/core/ComponentList.h"
#include "platform/core/EngineSystem.h"

namespace engine {

class Animation;
class Animator;
class Engine;

// Advances the enabled animators and clip players once a frame, after the game's late update, so
// parameters set anywhere in the frame count in that frame.
class AnimationSystem : public EngineSystem {
  public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}

    void add(Animator& animator);
    void remove(const Animator& animator);
    void add(Animation& animation);
    void remove(const Animation& animation);

    std::vector<Animator*> animators() const { return animators_.live(); }
    std::vector<Animation*> animations() const { return animations_.live(); }

    void afterLateUpdate() override;

  private:
    Engine& engine_;
    ComponentList<Animator> animators_;
    ComponentList<Animation> animations_;
};

}  // namespace engine
