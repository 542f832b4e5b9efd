#pragma once

#include <cstdint>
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

namespace detail {
// The generation of every object slot, indexed by the slot an object holds while it lives. An object
// frees its slot by bumping the generation, so a Ref that kept the old one reads as empty, and the
// slot can serve a new object. Main thread only, like every object.
// Republished when the table grows; a plain pointer, so objects that die at exit still find it.
inline const uint32_t* objectGenerations = nullptr;
}  // namespace detail

// Base of everything the engine owns and content can point at: game objects, components, assets.
class Object {
  public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // This object's slot and the generation it holds there, for handles that must not own it.
    uint32_t handleSlot() const { return slot_; }
    uint32_t handleGeneration() const { return generation_; }
    // True while the object that held this slot and generation is alive.
    static bool isAlive(uint32_t slot, uint32_t generation) {
        return detail::objectGenerations[slot] == generation;
    }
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
    uint32_t slot_;
    uint32_t generation_;
};

}  // namespace engine
