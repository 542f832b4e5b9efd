#include "platform/rendering/SceneLighting.h"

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

void SceneLighting::Awake() { order_ = ComponentList<SceneLighting>::nextOrder(); }
void SceneLighting::OnEnable() { RenderSystem::of(Engine::current()).add(*this); }
void SceneLighting::OnDisable() { RenderSystem::of(Engine::current()).remove(*this); }
void SceneLighting::OnDestroy() { RenderSystem::of(Engine::current()).remove(*this); }

}  // namespace engine
