#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// A behaviour content may place that has no effect.
class Roundattackhandler : public engine::Behaviour {};

}  // namespace game
