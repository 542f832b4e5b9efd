#pragma once

#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace engine {

enum class JoystickAxes { Both, HorizontalOnly, VerticalOnly };

template <>
struct EnumTable<JoystickAxes> {
    static constexpr const char* name = "joystick axes";
    static constexpr std::pair<const char*, JoystickAxes> entries[] = {
        {"Both", JoystickAxes::Both},
        {"HorizontalOnly", JoystickAxes::HorizontalOnly},
        {"VerticalOnly", JoystickAxes::VerticalOnly}};
};

// An on-screen stick: a UI element (it needs a graphic to be touched) whose knob follows the finger.
// Its deflection, -1..1 on each axis, is supplied to the named input axes, and it can drive an
// object over the ground at a set speed.
class TouchJoystick final : public Behaviour, public PointerHandler {
  public:
    std::string horizontalAxis = "Horizontal";  // axis it supplies; empty: none, default "Horizontal"
    std::string verticalAxis = "Vertical";      // axis it supplies; empty: none, default "Vertical"
    JoystickAxes axes = JoystickAxes::Both;     // which directions it moves in, default Both
    float movementRange = 100.0f;  // canvas units from the centre to full deflection, default 100
    float deadZone = 0.0f;         // deflections shorter than this fraction read 0, default 0
    Ref<RectTransform> handle;     // the knob, moved with the finger; default none
    Ref<Transform> target;         // the object it drives; none: it only supplies axes, default none
    float speed = 10.0f;           // target's speed at full deflection, world units per second, default 10
    // Directions follow this transform's heading on the ground (a camera); none: world x and z.
    Ref<Transform> relativeTo;
    bool turnTarget = true;  // the target faces the way it moves, default true

    static void describe(Describe<TouchJoystick>& d);

    Vector2 value() const { return value_; }
    float horizontal() const { return value_.x; }
    float vertical() const { return value_.y; }
    // The value of one of the axes it supplies by that axis's name; 0 for another name.
    float GetAxis(std::string_view axis) const;
    bool isHeld() const { return held_; }

    bool handlesPointer(EventTriggerType type) const override;
    void OnPointerEvent(EventTriggerType type, const PointerEventData& data) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void follow(Vector2 screen);
    void setValue(Vector2 v);

    Vector2 value_;
    bool held_ = false;
    int pointer_ = 0;
};

}  // namespace engine
