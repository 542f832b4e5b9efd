/*
 * Keeps a mesh renderer listed in RenderSystem while enabled and caches its world matrix.
 */
#include "platform/rendering/MeshRenderer.h"
#include "platform/core/Describe.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/rendering/RenderScene.h"
#include "platform/rendering/RenderSystem.h"

namespace engine {

void MeshRenderer::describe(Describe<MeshRenderer>& d) {
    // The private slot is published as "material"; content reaches it through
    // FieldCodec<MaterialSlot>, which sets the shared material.
    d.field("mesh", &MeshRenderer::mesh).field("material", &MeshRenderer::material_);
}

void MeshRenderer::Awake() { order_ = ComponentList<MeshRenderer>::nextOrder(); }
void MeshRenderer::OnEnable() { Engine::current().system<RenderSystem>().add(*this); }
void MeshRenderer::OnDisable() { Engine::current().system<RenderSystem>().remove(*this); }
void MeshRenderer::OnDestroy() { Engine::current().system<RenderSystem>().remove(*this); }

const Matrix4x4& MeshRenderer::worldMatrix() const {
    const uint64_t stamp = transform().poseStamp();
    // The stamp starts at UINT64_MAX so that the first call computes the matrix. The returned
    // reference is to the cache, which a later call may overwrite.
    if (stamp != worldStamp_) {
        world_ = RenderScene::worldMatrix(transform());
        worldStamp_ = stamp;
    }
    return world_;
}

}  // namespace engine
