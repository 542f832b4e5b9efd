#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// Placed on some aircraft parts by content; it has no effect.
class DamageCollision : public engine::Behaviour {};

}  // namespace game
