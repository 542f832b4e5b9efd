#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/MessageArg.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class Engine;
class Template;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// An object's layer, read and assigned as an int; an assignment that changes it tells whoever watches the
// object's transform (the physics gives its bodies the new layer).
class ObjectLayer {
  public:
    explicit ObjectLayer(Transform& transform) : transform_(transform) {}
    ObjectLayer(const ObjectLayer&) = delete;
    operator int() const { return value_; }
    ObjectLayer& operator=(int value) {
        if (value == value_) return *this;
        value_ = value;
        transform_.tellWatcher();
        return *this;
    }
    ObjectLayer& operator=(const ObjectLayer& other) { return *this = other.value_; }

  private:
    Transform& transform_;
    int value_ = 0;
};

// A named thing in a scene: a transform and a list of components.
class GameObject final : public Object {
  public:
    // Creates an active object in the current scene (or under a parent).
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& objectName() const override { return name; }
    std::string name;
    ObjectLayer layer{transform_};  // 0..31, "Default" = 0

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    // Slash-separated path of names from the root, for messages.
    std::string path() const;
    int sceneHandle() const { return sceneHandle_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T& AddComponent();
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Named messages: the method runs on every behaviour whose type describes it, disabled ones
    // included, but never on an inactive object (its frame callbacks do not run either; delayed
    // calls still do, and its routines stopped when it was deactivated). BroadcastMessage applies
    // the same rule to this object and each of its descendants. RequireReceiver reports a name that
    // no behaviour there describes; one skipped only for being inactive still counts as a receiver.
    void SendMessage(std::string_view method, const MessageArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void BroadcastMessage(std::string_view method, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    static GameObject* Find(std::string_view name);

    // Registered with the engine (false while a scene or template is still being built).
    bool adopted() const { return adopted_; }

  private:
    friend class Engine;
    friend class Transform;
    friend class SceneBuilder;
    explicit GameObject(std::string objectName);
    Component& attach(std::unique_ptr<Component> component, const TypeInfo& type);
    void parentChanged();

    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when the engine adopts the object
    bool adopted_ = false;            // registered with the engine (false while a scene is being built)
    int sceneHandle_ = 0;
    size_t slot_ = 0;  // index in the engine's object list
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

// The object's lookups are its components' lookups.
template <class T>
T* GameObject::GetComponent() const {
    return transform_.GetComponent<T>();
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    return transform_.GetComponents<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return transform_.GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    return transform_.GetComponentInParent<T>();
}

template <class T>
T& GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Behaviour, T>, "only behaviours can be added");
    return static_cast<T&>(attach(std::make_unique<T>(), TypeRegistry::global().of<T>()));
}

}  // namespace engine
