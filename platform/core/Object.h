#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

class Object;
class GameObject;
class Template;
class Transform;
template <class T>
class Ref;

// Shared with every Ref to the object; cleared when the object is really destroyed, so a Ref can
// tell a live target from a dead one without owning it.
struct LifeToken {
    Object* target = nullptr;
};

// Base of everything the engine owns and content can point at: game objects, components, assets.
class Object {
  public:
    Object() : token_(std::make_shared<LifeToken>(LifeToken{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { token_->target = nullptr; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    // The object's display name: its own for a game object, its object's for a component.
    virtual const std::string& objectName() const = 0;

    // Removes a game object (with its children) or a component at the end of the frame, or after
    // a delay of scaled time. Null does nothing.
    static void Destroy(Object* target, float delaySeconds = 0);
    template <class T>
    static void Destroy(const Ref<T>& target, float delaySeconds = 0);
    static void DontDestroyOnLoad(GameObject& object);

    // Copies come to life (Awake, OnEnable) before these return.
    static GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    static GameObject& Instantiate(const GameObject& original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);
    static GameObject& Instantiate(const Template& original, Transform* parent = nullptr);
    static GameObject& Instantiate(const Template& original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);

    // Over active objects only, in scene order.
    template <class T>
    static T* FindObjectOfType();
    template <class T>
    static std::vector<T*> FindObjectsOfType();

  private:
    std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
