#include "game/forms/FormsTypes.h"

#include "game/forms/ShootScript.h"
#include "platform/core/Describe.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerFormsTypes(engine::TypeRegistry& registry) { registry.add<ShootScript>("ShootScript"); }

}  // namespace game
