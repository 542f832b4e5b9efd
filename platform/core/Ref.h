#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/core/Object.h"

namespace engine {

// Thrown by dereferencing an empty Ref. The engine catches it around every callback, writes one
// line to the error channel and goes on with the next callback.
class MissingReference : public std::runtime_error {
  public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

std::string demangledTypeName(const char* mangled);
[[noreturn]] void throwMissingReference(const char* mangledType);

// A non-owning handle to an engine object: the pointer with the slot and generation its target held
// when the handle was made. It reads as empty once its target is destroyed, without touching it.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) {
            slot_ = static_cast<const Object*>(target)->handleSlot();
            generation_ = static_cast<const Object*>(target)->handleGeneration();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return (ptr_ && Object::isAlive(slot_, generation_)) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }

    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }

    void reset() { ptr_ = nullptr; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return get() == other.get();
    }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

  private:
    T& deref() const {
        T* p = get();
        if (!p) throwMissingReference(typeid(T).name());
        return *p;
    }

    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine

namespace engine {

template <class T>
void Object::Destroy(const Ref<T>& target, float delaySeconds) {
    Destroy(static_cast<Object*>(&*target), delaySeconds);
}

}  // namespace engine
