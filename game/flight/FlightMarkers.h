#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// Marks an AI aircraft; it does nothing.
class Plane_AI : public engine::Behaviour {};

// Marks the player's aircraft; it does nothing.
class Plane_Player : public engine::Behaviour {};

}  // namespace game
