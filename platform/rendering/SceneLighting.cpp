/*
 * Publishes the ambient, sky and fog values as named fields and keeps the component listed in
 * RenderSystem while enabled, where scene capture copies the first one listed.
 */
#include "platform/rendering/SceneLighting.h"
#include "platform/core/Describe.h"

#include "platform/core/Engine.h"
#include "platform/rendering/RenderSystem.h"

namespace engine {

void SceneLighting::describe(Describe<SceneLighting>& d) {
    d.field("ambient", &SceneLighting::ambient)
        .field("skyTop", &SceneLighting::skyTop)
        .field("skyHorizon", &SceneLighting::skyHorizon)
        .field("fog", &SceneLighting::fog)
        .field("fogColor", &SceneLighting::fogColor)
        .field("fogStart", &SceneLighting::fogStart)
        .field("fogEnd", &SceneLighting::fogEnd);
}

// The order decides which component comes first, and must be set before OnEnable passes it on.
void SceneLighting::Awake() { order_ = ComponentList<SceneLighting>::nextOrder(); }
void SceneLighting::OnEnable() { Engine::current().system<RenderSystem>().add(*this); }
void SceneLighting::OnDisable() { Engine::current().system<RenderSystem>().remove(*this); }
void SceneLighting::OnDestroy() { Engine::current().system<RenderSystem>().remove(*this); }

}  // namespace engine
