#pragma once

#include <string>
#include <string_view>

#include "platform/math/Vector2.h"

namespace engine {

class Engine;
class GameObject;

// Drives the UI as a player's finger would, for tests of screens and buttons.
class UiTesting {
  public:
    static constexpr int kFinger = 1000;  // the finger id the helpers use, clear of real ones

    // The object at a path of names from a scene root ("Canvas/Panel/Play"): an active one if there
    // is one, else an inactive one.
    static GameObject* find(Engine& engine, std::string_view path);
    // The centre of the element at the path, in screen pixels, if the pointer there would reach it.
    // Returns an error text (empty when out holds the point).
    static std::string reachableCentre(Engine& engine, std::string_view path, Vector2& out);
    // Touches the centre of the element, runs a frame, lifts the finger and runs another. Returns an
    // error text, empty when the touch reached the element.
    static std::string click(Engine& engine, std::string_view path, double dt = 0.02);
};

}  // namespace engine
