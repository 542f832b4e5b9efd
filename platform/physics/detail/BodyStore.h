#pragma once

#include "platform/physics/BodyId.h"
#include "platform/physics/detail/BodyRecord.h"
#include "platform/physics/detail/SlotStore.h"

namespace engine::detail {

using BodyStore = SlotStore<BodyRecord, BodyId>;

}  // namespace engine::detail
