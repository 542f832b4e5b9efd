/*
 * Binds seven behaviour classes to the strings they are registered under; each string is spelled
 * exactly like its class, the lower-case tornadoactive included, so a renamed class must keep its
 * old string for content that uses it.
 */
#include "game/forms/FormsTypes.h"

#include "game/forms/Caractive.h"
#include "game/forms/PowerUp.h"
#include "game/forms/Robotactive.h"
#include "game/forms/ShootScript.h"
#include "game/forms/TornadoForm.h"
#include "game/forms/TransformBtnactive.h"
#include "game/forms/tornadoactive.h"
#include "platform/core/Describe.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerFormsTypes(engine::TypeRegistry& registry) {
    registry.add<ShootScript>("ShootScript");
    registry.add<TransformBtnactive>("TransformBtnactive");
    registry.add<TornadoForm>("TornadoForm");
    registry.add<tornadoactive>("tornadoactive");
    registry.add<Caractive>("Caractive");
    registry.add<Robotactive>("Robotactive");
    registry.add<PowerUp>("PowerUp");
}

}  // namespace game
