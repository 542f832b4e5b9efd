#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace game {

// The on-screen steering wheel: a finger drags the wheel image about its centre, up to a largest
// angle either way, and the wheel springs back to straight once let go.
class Steering_Script : public engine::Behaviour {
  public:
    static void describe(engine::Describe<Steering_Script>& d);

    engine::Ref<engine::Graphic> UI_Element;  // the wheel image: takes the pointer and turns, default none
    float maximumSteeringAngle = 40.0f;       // largest wheel angle either way, degrees, default 40
    float wheelReleasedSpeed = 200.0f;        // return speed once released, degrees per second, default 200

    // The wheel as a steering value, -1 (full left) to +1 (full right).
    float GetClampedValue() const;
    // Degrees, positive clockwise on screen (steer right).
    float GetAngle() const { return wheelAngle; }
    bool IsHeld() const { return wheelBeingHeld; }

    void PressEvent(engine::PointerEventData eventData);
    void DragEvent(engine::PointerEventData eventData);
    void ReleaseEvent(engine::PointerEventData eventData);

    void InitEventsSystem();
    void UpdateRect();

    void Start() override;
    void Update() override;

  private:
    // Degrees between the screen's up and the pointer as seen from the centre, 0 to 180.
    float directionAngle(engine::Vector2 position) const;

    engine::Ref<engine::RectTransform> rectT;
    engine::Vector2 centerPoint;  // screen pixels, taken once before the first frame
    float wheelAngle = 0.0f;
    float wheelPrevAngle = 0.0f;  // the pointer's direction angle at the previous event
    bool wheelBeingHeld = false;
};

}  // namespace game
