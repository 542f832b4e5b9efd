#pragma once

#include "platform/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

// A one-shot trigger volume of a story level: when an object with its tag enters, it opens what it
// guards and then removes itself and its minimap marker, so it fires once. Any other tag leaves it
// waiting.
class FormGate : public engine::Behaviour {
  public:
    void OnTriggerEnter(engine::Collider& other) final;

  protected:
    // The tag of the objects it opens for.
    virtual const char* reactsTo() const = 0;
    // What it reveals for the object that entered.
    virtual void open(engine::GameObject& entering) = 0;

    // The entering object stops moving under physics; one without a rigid body stops the gate.
    static void makeKinematic(engine::GameObject& body, bool kinematic = true);

  private:
    void removeSelf();
};

}  // namespace game
