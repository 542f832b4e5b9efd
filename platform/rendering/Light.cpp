/*
 * Publishes a light's colour and intensity as named fields and keeps it listed in RenderSystem
 * from enabling to disabling.
 */
#include "platform/rendering/Light.h"
#include "platform/core/Describe.h"

#include "platform/core/Engine.h"
#include "platform/rendering/RenderSystem.h"

namespace engine {

void Light::describe(Describe<Light>& d) {
    d.field("color", &Light::color).field("intensity", &Light::intensity);
}

// Must be set before OnEnable, because add files the light under this order.
void Light::Awake() { order_ = ComponentList<Light>::nextOrder(); }
void Light::OnEnable() { Engine::current().system<RenderSystem>().add(*this); }
void Light::OnDisable() { Engine::current().system<RenderSystem>().remove(*this); }
void Light::OnDestroy() { Engine::current().system<RenderSystem>().remove(*this); }

}  // namespace engine
