/*
 * Registers the state-driven Animator and the simple clip player Animation, so that the type
 * registry knows both by name.
 */
#include "platform/animation/AnimationTypes.h"
#include "platform/core/Describe.h"

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

void registerAnimationTypes(TypeRegistry& registry) {
    registry.add<Animator>("Animator");
    registry.add<Animation>("Animation");
}

}  // namespace engine
