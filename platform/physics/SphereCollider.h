#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A ball around the collider's centre. Under uneven scale it takes the largest axis.
class SphereCollider final : public Collider {
  public:
    static void describe(Describe<SphereCollider>& d);

    float radius() const { return radius_; }
    // Throws std::invalid_argument for a radius that is not finite; a negative radius counts as its size.
    void SetRadius(float radius);

    ShapeDesc scaledShape(Vector3 lossyScale) const override;

  private:
    float radius_ = 0.5f;  // in the object's local space, metres, default 0.5
};

}  // namespace engine
