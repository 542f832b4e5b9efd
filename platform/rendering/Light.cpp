#include "platform/rendering/Light.h"

#include "platform/core/Engine.h"
#include "platform/rendering/RenderSystem.h"

namespace engine {

void Light::describe(Describe<Light>& d) {
    d.field("color", &Light::color).field("intensity", &Light::intensity);
}

void Light::Awake() { order_ = ComponentList<Light>::nextOrder(); }
void Light::OnEnable() { RenderSystem::of(Engine::current()).add(*this); }
void Light::OnDisable() { RenderSystem::of(Engine::current()).remove(*this); }
void Light::OnDestroy() { RenderSystem::of(Engine::current()).remove(*this); }

}  // namespace engine
