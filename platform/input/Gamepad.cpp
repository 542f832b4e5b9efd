#include "platform/input/Gamepad.h"

namespace engine {

GamepadBindings GamepadBindings::defaults() {
    using K = KeyCode;
    using A = PadAxis;
    using B = PadButton;
    GamepadBindings b;
    // The left stick moves and steers; its keys fly the jet and drive the car's pedals.
    b.axes.push_back(
        {.axis = A::LeftX, .virtualAxis = "Horizontal", .positiveKey = K::D, .negativeKey = K::A});
    b.axes.push_back({.axis = A::LeftY, .virtualAxis = "Vertical", .positiveKey = K::W, .negativeKey = K::S});
    // A full right stick turns the view as a mouse moving 800 pixels a second would.
    b.axes.push_back({.axis = A::RightX, .virtualAxis = "Mouse X", .scale = 80.0f, .perSecond = true});
    b.axes.push_back({.axis = A::RightY, .virtualAxis = "Mouse Y", .scale = 80.0f, .perSecond = true});
    b.axes.push_back({.axis = A::LeftTrigger, .positiveKey = K::LeftShift});
    b.axes.push_back({.axis = A::RightTrigger, .positiveKey = K::F});
    b.buttons = {{B::South, {K::Space, K::Return}}, {B::East, {K::H}},
                 {B::West, {K::LeftControl}},       {B::LeftShoulder, {K::Q}},
                 {B::RightShoulder, {K::E}},        {B::DpadLeft, {K::Alpha1}},
                 {B::DpadDown, {K::Alpha2}},        {B::DpadUp, {K::Alpha3}},
                 {B::Start, {K::Escape}},           {B::Back, {K::Escape}}};
    return b;
}

}  // namespace engine
