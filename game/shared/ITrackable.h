#pragma once

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

// Anything a missile can lock on to.
class ITrackable {
  public:
    virtual ~ITrackable() = default;

    // The tracked object; its active flag says whether it can still be tracked.
    virtual engine::GameObject* GetGameObject() = 0;
    // Its position and orientation.
    virtual engine::Transform* GetTransform() = 0;
    // Its rigid body, or null when it has none.
    virtual engine::Rigidbody* GetRigidBody() = 0;
};

}  // namespace game
