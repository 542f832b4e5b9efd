#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/MessageArg.h"
#include "platform/core/Routine.h"

namespace engine {

class Collider;
struct Collision;
struct ControllerColliderHit;

// A component with callbacks. Override only the ones needed; the engine skips the rest.
class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { wants_ &= ~kWantsUpdate; }
    virtual void FixedUpdate() { wants_ &= ~kWantsFixedUpdate; }
    virtual void LateUpdate() { wants_ &= ~kWantsLateUpdate; }
    virtual void OnGUI() { wants_ &= ~kWantsGui; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) { wants_ &= ~kWantsTriggerStay; }
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) { wants_ &= ~kWantsCollisionStay; }
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}
    // A press (left mouse button or a finger) on a collider of this object or of its rigidbody.
    virtual void OnMouseDown() {}
    // Particles of a system with collision messages struck this object (other: the system's object),
    // or this object's system struck other; once per pair a frame, after the late update.
    virtual void OnParticleCollision(GameObject&) {}

    // Delayed calls of this behaviour's own methods by name, on scaled time. They keep running
    // while the behaviour is disabled or its object inactive, and end when it is destroyed.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float firstDelay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // Routines run at once up to their first wait and stop with their object (deactivated or
    // destroyed), not when the behaviour is disabled.
    Coroutine StartCoroutine(Routine routine);
    Coroutine StartCoroutine(std::string_view method, MessageArg arg = {});
    void StopCoroutine(Coroutine routine);
    void StopCoroutine(std::string_view method);
    void StopAllCoroutines();

    // False once the empty stay callback of that kind has run: the type does not override it, so the
    // physics need not call it again for every contact of every step.
    bool wantsStay(bool trigger) const {
        return wants_ & (trigger ? kWantsTriggerStay : kWantsCollisionStay);
    }

    // Calls a method described by this behaviour's type; false when it has none of that name.
    bool CallMethod(std::string_view method, const MessageArg& arg = {});

  private:
    friend class Engine;
    static constexpr uint8_t kWantsUpdate = 1, kWantsFixedUpdate = 2, kWantsLateUpdate = 4, kWantsGui = 8,
                             kWantsTriggerStay = 16, kWantsCollisionStay = 32;

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    uint8_t wants_ = kWantsUpdate | kWantsFixedUpdate | kWantsLateUpdate | kWantsGui | kWantsTriggerStay |
                     kWantsCollisionStay;
    uint32_t slots_[4] = {};  // index in each of the engine's dispatch lists
};

}  // namespace engine
