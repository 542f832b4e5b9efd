#pragma once

#include "platform/physics/VehicleId.h"
#include "platform/physics/detail/SlotStore.h"
#include "platform/physics/detail/VehicleRecord.h"

namespace engine::detail {

using VehicleStore = SlotStore<VehicleRecord, VehicleId>;

}  // namespace engine::detail
