#pragma once

#include "platform/core/Behaviour.h"

namespace engine {

// Marks what is drawn on this object and below it as passable on purpose: a menu backdrop nothing
// walks into, an effect, a pickup. Everything else the content draws as a solid primitive has a
// collider on it or above it; the content tests hold the shipped content to that.
class Decoration final : public Behaviour {
  public:
    static void describe(Describe<Decoration>&) {}

    // The object or one above it carries an enabled mark.
    static bool covers(const GameObject& object);
};

}  // namespace engine
