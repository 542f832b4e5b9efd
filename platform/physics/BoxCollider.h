#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A box around the collider's centre, aligned with its object's axes.
class BoxCollider final : public Collider {
  public:
    static void describe(Describe<BoxCollider>& d);

    Vector3 size() const { return size_; }
    // Throws std::invalid_argument for a size that is not finite; negative edges count as their length.
    void SetSize(Vector3 size);

    ShapeDesc scaledShape(Vector3 lossyScale) const override;

  private:
    Vector3 size_ = Vector3::one();  // edge lengths in the object's local space, metres, default 1
};

}  // namespace engine
