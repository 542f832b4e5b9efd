/*
 * Adds the character, camera, inventory, shooting and explosive components to the registry it is
 * given, each under a string equal to its class name. Content refers to the string, so it must
 * stay the same if a class is renamed.
 */
#include "platform/character/CharacterTypes.h"
#include "platform/core/Describe.h"

#include "platform/character/BulletMark.h"
#include "platform/character/Explosive.h"
#include "platform/character/Inventory.h"
#include "platform/character/Shooter.h"
#include "platform/character/ThirdPersonCamera.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

void registerCharacterTypes(TypeRegistry& registry) {
    registry.add<ThirdPersonController>("ThirdPersonController");
    registry.add<ThirdPersonCamera>("ThirdPersonCamera");
    registry.add<Inventory>("Inventory");
    registry.add<Shooter>("Shooter");
    registry.add<BulletMark>("BulletMark");
    registry.add<Explosive>("Explosive");
}

}  // namespace engine
