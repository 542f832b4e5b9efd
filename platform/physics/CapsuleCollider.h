#pragma once

#include <utility>

#include "platform/core/EnumNames.h"
#include "platform/physics/Collider.h"

namespace engine {

// The local axis a capsule runs along.
enum class CapsuleDirection : uint8_t { X, Y, Z };

template <>
struct EnumTable<CapsuleDirection> {
    static constexpr const char* name = "capsule direction";
    static constexpr std::pair<const char*, CapsuleDirection> entries[] = {
        {"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}};
};

// A cylinder with round caps around the collider's centre. The height includes both caps and is never less
// than the diameter. Scale along the axis stretches the height; the larger of the other two the radius.
class CapsuleCollider final : public Collider {
  public:
    static void describe(Describe<CapsuleCollider>& d);

    float radius() const { return radius_; }
    void SetRadius(float radius);  // throws std::invalid_argument when not finite
    float height() const { return height_; }
    void SetHeight(float height);  // throws std::invalid_argument when not finite
    CapsuleDirection direction() const { return direction_; }
    void SetDirection(CapsuleDirection direction);

    ShapeDesc scaledShape(Vector3 lossyScale) const override;

  private:
    float radius_ = 0.5f;                               // metres, local space, default 0.5
    float height_ = 2.0f;                               // end to end including caps, metres, default 2
    CapsuleDirection direction_ = CapsuleDirection::Y;  // axis it runs along, default Y
};

}  // namespace engine
