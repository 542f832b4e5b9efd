#include "platform/rendering/MeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/rendering/RenderSystem.h"

namespace engine {

void MeshRenderer::describe(Describe<MeshRenderer>& d) {
    d.field("mesh", &MeshRenderer::mesh).field("material", &MeshRenderer::material_);
}

void MeshRenderer::Awake() { order_ = ComponentList<MeshRenderer>::nextOrder(); }
void MeshRenderer::OnEnable() { RenderSystem::of(Engine::current()).add(*this); }
void MeshRenderer::OnDisable() { RenderSystem::of(Engine::current()).remove(*this); }
void MeshRenderer::OnDestroy() { RenderSystem::of(Engine::current()).remove(*this); }

}  // namespace engine
