#include "game/vehicles/Steering_Script.h"

#include <array>

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/EventTrigger.h"

namespace game {

using engine::EventTriggerType;
using engine::PointerEventData;
using engine::Vector2;
using engine::Mathf::Clamp;

namespace {

// Closer to the centre than this a finger's direction is too shaky to turn the wheel by.
constexpr float kDeadZonePixels = 20.0f;

}  // namespace

void Steering_Script::describe(engine::Describe<Steering_Script>& d) {
    d.field("UI_Element", &Steering_Script::UI_Element);
    d.field("maximumSteeringAngle", &Steering_Script::maximumSteeringAngle);
    d.field("wheelReleasedSpeed", &Steering_Script::wheelReleasedSpeed);
    d.method("PressEvent", &Steering_Script::PressEvent);
    d.method("DragEvent", &Steering_Script::DragEvent);
    d.method("ReleaseEvent", &Steering_Script::ReleaseEvent);
}

void Steering_Script::Start() {
    rectT = engine::Ref<engine::RectTransform>(UI_Element->rectTransform());
    InitEventsSystem();
    UpdateRect();
}

void Steering_Script::InitEventsSystem() {
    engine::GameObject& wheel = UI_Element->gameObject();
    auto* trigger = wheel.GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = &wheel.AddComponent<engine::EventTrigger>();
    // The trigger may outlive this behaviour: a wheel whose script is gone just stops reacting.
    const engine::Ref<Steering_Script> self(this);
    trigger->AddListener(EventTriggerType::PointerDown, [self](const PointerEventData& e) {
        if (Steering_Script* s = self.get()) s->PressEvent(e);
    });
    trigger->AddListener(EventTriggerType::Drag, [self](const PointerEventData& e) {
        if (Steering_Script* s = self.get()) s->DragEvent(e);
    });
    trigger->AddListener(EventTriggerType::PointerUp, [self](const PointerEventData& e) {
        if (Steering_Script* s = self.get()) s->ReleaseEvent(e);
    });
}

void Steering_Script::UpdateRect() {
    // The wheel sits on a canvas drawn straight over the screen, so its world corners are pixels.
    const std::array<engine::Vector3, 4> corners = rectT->GetWorldCorners();
    const engine::Vector3 lowerLeft = corners[0];
    const engine::Vector3 upperRight = corners[2];
    centerPoint = Vector2(lowerLeft.x + (upperRight.x - lowerLeft.x) / 2.0f,
                          upperRight.y - (upperRight.y - lowerLeft.y) / 2.0f);
}

float Steering_Script::directionAngle(Vector2 position) const {
    return Vector2::Angle(Vector2::up(), position - centerPoint);
}

float Steering_Script::GetClampedValue() const {
    // A wheel that cannot turn steers nowhere rather than dividing by zero.
    if (!(maximumSteeringAngle > 0.0f)) return 0.0f;
    return wheelAngle / maximumSteeringAngle;
}

void Steering_Script::PressEvent(PointerEventData eventData) {
    wheelBeingHeld = true;
    wheelPrevAngle = directionAngle(eventData.position);
}

void Steering_Script::DragEvent(PointerEventData eventData) {
    const Vector2 position = eventData.position;
    const float angle = directionAngle(position);
    if (Vector2::Distance(position, centerPoint) > kDeadZonePixels) {
        // The direction angle is unsigned, so the same clockwise motion reads as rising on the right
        // half and falling on the left one.
        if (position.x > centerPoint.x)
            wheelAngle += angle - wheelPrevAngle;
        else
            wheelAngle -= angle - wheelPrevAngle;
    }
    wheelAngle = Clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    // Also inside the dead zone, so that leaving it does not make the wheel jump.
    wheelPrevAngle = angle;
}

void Steering_Script::ReleaseEvent(PointerEventData eventData) {
    DragEvent(eventData);
    wheelBeingHeld = false;
}

void Steering_Script::Update() {
    if (!wheelBeingHeld && wheelAngle != 0.0f) {
        const float step = wheelReleasedSpeed * engine::Time::deltaTime();
        if (step > engine::Mathf::Abs(wheelAngle))
            wheelAngle = 0.0f;
        else if (wheelAngle > 0.0f)
            wheelAngle -= step;
        else
            wheelAngle += step;
    }
    UI_Element->transform().SetLocalEulerAngles({0.0f, 0.0f, -wheelAngle});
}

}  // namespace game
