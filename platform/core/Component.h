#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class GameObject;
class Transform;
struct TypeInfo;
// What a component type's static describe(Describe<T>&) fills; only the file defining it needs
// Describe.h.
template <class T>
class Describe;

// Something attached to a game object. Only the transform is a bare component; everything else is
// a Behaviour.
class Component : public Object {
  public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& objectName() const override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    const TypeInfo& typeInfo() const { return *type_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

  private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
};

}  // namespace engine
