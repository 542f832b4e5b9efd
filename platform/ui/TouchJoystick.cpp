/*
 * Turns a held pointer into a two-axis value of length 1 at most, shares it with the input system
 * and can drive a target with it. A press picks the pointer that steers, its drags go through
 * follow(), and its release returns the value to zero. setValue() stores the value, moves the knob
 * and supplies both axes together, so the three stay in step. Update() applies the stored value to
 * the target.
 */
#include "platform/ui/TouchJoystick.h"
#include "platform/core/Describe.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"

namespace engine {

void TouchJoystick::describe(Describe<TouchJoystick>& d) {
    d.field("horizontalAxis", &TouchJoystick::horizontalAxis)
        .field("verticalAxis", &TouchJoystick::verticalAxis);
    d.field("axes", &TouchJoystick::axes).field("movementRange", &TouchJoystick::movementRange);
    d.field("deadZone", &TouchJoystick::deadZone).field("handle", &TouchJoystick::handle);
    d.field("target", &TouchJoystick::target).field("speed", &TouchJoystick::speed);
    d.field("relativeTo", &TouchJoystick::relativeTo).field("turnTarget", &TouchJoystick::turnTarget);
}

float TouchJoystick::GetAxis(std::string_view axis) const {
    // An empty name matches nothing, so an axis left unnamed is not answered for.
    if (!axis.empty() && axis == horizontalAxis) return value_.x;
    if (!axis.empty() && axis == verticalAxis) return value_.y;
    return 0.0f;
}

bool TouchJoystick::handlesPointer(EventTriggerType type) const {
    return type != EventTriggerType::PointerClick;
}

void TouchJoystick::OnPointerEvent(EventTriggerType type, const PointerEventData& data) {
    switch (type) {
        case EventTriggerType::PointerDown:
            held_ = true;
            // A second press while held takes the stick over: later drags and the release of the
            // first pointer no longer match and are ignored.
            pointer_ = data.pointerId;
            follow(data.position);
            break;
        case EventTriggerType::Drag:
            if (held_ && data.pointerId == pointer_) follow(data.position);
            break;
        case EventTriggerType::PointerUp:
            if (held_ && data.pointerId == pointer_) {
                held_ = false;
                setValue(Vector2::zero());
            }
            break;
        case EventTriggerType::PointerClick:
            break;
    }
}

void TouchJoystick::follow(Vector2 screen) {
    RectTransform& base = RectTransform::of(gameObject());
    // Measured from the rectangle's centre, because rect() has its origin at the pivot, which need
    // not be the middle.
    const Vector2 local = base.ScreenPointToLocal(screen) - base.rect().center();
    // Keeps the division below from meeting a zero or negative range.
    const float range = movementRange > 0.0f ? movementRange : 1.0f;
    // Restricted first, so a one-way stick reads the same wherever the finger drifts across it.
    Vector2 v = local / range;
    if (axes == JoystickAxes::HorizontalOnly) v.y = 0.0f;
    if (axes == JoystickAxes::VerticalOnly) v.x = 0.0f;
    // With a range of 50, a pull of (60, 80) becomes (1.2, 1.6), length 2, and is clamped to (0.6,
    // 0.8).
    v = Vector2::ClampMagnitude(v, 1.0f);
    // The dead zone cuts without rescaling: at 0.2, a length of 0.19 gives zero while 0.21 passes
    // unchanged.
    if (v.magnitude() < deadZone) v = Vector2::zero();
    setValue(v);
}

void TouchJoystick::setValue(Vector2 v) {
    value_ = v;
    if (RectTransform* knob = handle.get()) knob->anchoredPosition = v * movementRange;
    InputSystem& input = Engine::current().system<InputSystem>();
    input.supplyAxis(this, horizontalAxis, v.x);
    input.supplyAxis(this, verticalAxis, v.y);
}

void TouchJoystick::Awake() { RectTransform::of(gameObject()); }

// Supplying zero makes the axis names known to Input before the stick is first touched.
void TouchJoystick::OnEnable() { setValue(Vector2::zero()); }

// Gives the axes up instead of supplying zero as setValue() would, and copes with findSystem()
// returning no input system.
void TouchJoystick::OnDisable() {
    held_ = false;
    value_ = Vector2::zero();
    if (RectTransform* knob = handle.get()) knob->anchoredPosition = Vector2::zero();
    if (auto* input = Engine::current().findSystem<InputSystem>()) input->releaseAxes(this);
}

void TouchJoystick::Update() {
    Transform* driven = target.get();
    if (!driven || value_ == Vector2::zero()) return;
    Vector3 right = Vector3::right(), forward = Vector3::forward();
    if (const Transform* frame = relativeTo.get()) {
        // Flattened onto the ground, so a camera looking down still drives level.
        forward = Vector3(frame->forward().x, 0.0f, frame->forward().z).normalized();
        right = Vector3(frame->right().x, 0.0f, frame->right().z).normalized();
    }
    // The stick's strength carries into the speed: with no relativeTo, a value of (0, 0.5) at
    // speed 4 moves the target forward 2 units per second.
    const Vector3 direction = right * value_.x + forward * value_.y;
    driven->SetPosition(driven->position() + direction * (speed * Time::deltaTime()));
    // A zero direction has no heading to look along, so the target keeps its rotation.
    if (turnTarget && direction.sqrMagnitude() > 0.0f)
        driven->SetRotation(Quaternion::LookRotation(direction.normalized()));
}

}  // namespace engine
