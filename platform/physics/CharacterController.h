#pragma once

#include "platform/physics/CharacterSettings.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFlags.h"

namespace engine {

// An upright capsule moved by Move with collide-and-slide: it slides along walls, climbs ledges up to
// stepOffset and does not walk up slopes steeper than slopeLimit. It stops at static, kinematic and dynamic
// colliders (not triggers), enters triggers like any collider, and is seen by queries. Its object's
// rotation does not turn the capsule. Moving the transform from code teleports it.
//
// During Move, OnControllerColliderHit goes to every behaviour on the controller's object, once for each
// collider touched: those the move ran into, and those within the skin width of where it ended (another
// controller leaning on it while it only falls, a wall it stands against), which leave the collision
// flags as they are. The scale applies: radius by the larger of x and z, height by y.
class CharacterController final : public Collider {
  public:
    static void describe(Describe<CharacterController>& d);

    // Moves by motion (metres, world space) and reports where it touched. On an inactive or disabled
    // controller it writes an error line and does nothing. Throws std::invalid_argument when not finite.
    CollisionFlags Move(Vector3 motion);
    // Whether the last Move touched something below.
    bool isGrounded() const { return HasFlag(flags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return flags_; }
    // Displacement of the last Move over the frame time, m/s; zero when time stands still.
    Vector3 velocity() const { return velocity_; }

    // Settings throw std::invalid_argument when out of range (not finite, radius or height 0 or less,
    // negative step offset or skin width, slope limit outside 0..90).
    float radius() const { return radius_; }
    void SetRadius(float metres);
    float height() const { return height_; }
    void SetHeight(float metres);
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float metres);
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float metres);

    // The capsule's settings in world units, the transform's scale applied.
    CharacterSettings scaledSettings() const;
    // World position of the capsule's centre for the transform's current pose.
    Vector3 worldCentre() const;

    ShapeDesc scaledShape(Vector3 lossyScale) const override;

  private:
    friend class PhysicsSystem;
    void require(bool valid, const char* setting, float value) const;

    float radius_ = 0.5f;       // capsule radius, metres, default 0.5
    float height_ = 2.0f;       // capsule height including caps, metres, default 2
    float slopeLimit_ = 45.0f;  // steepest walkable slope, degrees, default 45
    float stepOffset_ = 0.3f;   // tallest ledge climbed without jumping, metres, default 0.3
    float skinWidth_ = 0.08f;   // gap kept from obstacles, metres, default 0.08

    CollisionFlags flags_ = CollisionFlags::None;
    Vector3 velocity_{};
    CharacterSettings placedSettings_;  // as last given to the world
};

}  // namespace engine
