#pragma once

#include <string>
#include <string_view>
#include <type_traits>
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

class Component;

namespace detail {
// Component lookups by type, out of line so that a behaviour's file needs no GameObject: the test says
// whether a component is of the wanted type.
using ComponentTest = bool (*)(const Component&);
template <class T>
bool isA(const Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
}
Component* findComponent(const GameObject& object, ComponentTest test);
void findComponents(const GameObject& object, ComponentTest test, std::vector<Component*>& out);
Component* findInChildren(const GameObject& object, ComponentTest test, bool includeInactive);
Component* findInParent(const GameObject& object, ComponentTest test);
// Over the running engine's active objects, in scene order.
Component* findActive(ComponentTest test);
void findAllActive(ComponentTest test, std::vector<Component*>& out);
template <class T>
std::vector<T*> castAll(const std::vector<Component*>& found) {
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) out.push_back(dynamic_cast<T*>(c));
    return out;
}
}  // namespace detail

// Something attached to a game object. Only the transform is a bare component; everything else is
// a Behaviour.
class Component : public Object {
  public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& objectName() const override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    // The path of its object from the root, for messages.
    std::string objectPath() const;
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

template <class T>
T* Component::GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>)
        return &transform();
    else
        return dynamic_cast<T*>(detail::findComponent(*gameObject_, &detail::isA<T>));
}

template <class T>
std::vector<T*> Component::GetComponents() const {
    std::vector<Component*> found;
    detail::findComponents(*gameObject_, &detail::isA<T>, found);
    return detail::castAll<T>(found);
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return dynamic_cast<T*>(detail::findInChildren(*gameObject_, &detail::isA<T>, includeInactive));
}

template <class T>
T* Component::GetComponentInParent() const {
    return dynamic_cast<T*>(detail::findInParent(*gameObject_, &detail::isA<T>));
}

template <class T>
T* Object::FindObjectOfType() {
    return dynamic_cast<T*>(detail::findActive(&detail::isA<T>));
}

template <class T>
std::vector<T*> Object::FindObjectsOfType() {
    std::vector<Component*> found;
    detail::findAllActive(&detail::isA<T>, found);
    return detail::castAll<T>(found);
}

}  // namespace engine
