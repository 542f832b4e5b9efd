#pragma once

#include <cstdint>

#include "platform/assets/Material.h"
#include "platform/assets/Mesh.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Matrix4x4.h"
#include "platform/rendering/MaterialSlot.h"

namespace engine {

// Draws a mesh at its object's place with a material, while enabled and its object active.
class MeshRenderer : public Behaviour {
  public:
    Ref<Mesh> mesh;  // the shape drawn, default none (draws nothing)

    static void describe(Describe<MeshRenderer>& d);

    // This renderer's own material, copied from the shared one on first use: changing it (a wreck
    // turning black) changes this object only.
    Material& material() { return material_.own(); }
    // The material shared with every renderer that names it; changing it changes them all.
    Material* sharedMaterial() const { return material_.shared(); }
    // Gives the renderer another shared material, dropping its own copy.
    void SetSharedMaterial(Material* material) { material_.setShared(material); }
    // What is drawn: the own copy once there is one, else the shared material (null: none).
    const Material* drawnMaterial() const { return material_.drawn(); }
    bool hasOwnMaterial() const { return material_.hasOwn(); }
    // Local to world, worked out again only after the object or one above it moved: a city's
    // thousands of still pieces cost a stamp compare a frame, not a walk up their parents.
    const Matrix4x4& worldMatrix() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    uint64_t registrationOrder() const { return order_; }

  private:
    MaterialSlot material_;
    uint64_t order_ = 0;
    mutable Matrix4x4 world_;
    mutable uint64_t worldStamp_ = UINT64_MAX;  // the pose stamp world_ was worked out at; none yet
};

}  // namespace engine
