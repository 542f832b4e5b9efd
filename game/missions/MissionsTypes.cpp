/*
 * Ties each mission component class to the name that content uses for it, in one function that is
 * handed the registry to fill. The bases Typewriter and TeleportGate are abstract and cannot be
 * created, so their concrete subclasses are registered instead and bring in the base fields
 * through their own describe.
 */
#include "game/missions/MissionsTypes.h"

#include "game/missions/Level1Manager.h"
#include "game/missions/Level2Manager.h"
#include "game/missions/Level3Manager.h"
#include "game/missions/LevelManager.h"
#include "game/missions/MissionTriggers.h"
#include "game/missions/PlayerEnter.h"
#include "game/missions/RescuePP.h"
#include "game/missions/TextManagers.h"
#include "game/missions/TrigerActive.h"
#include "game/missions/TrigerActive1.h"
#include "game/missions/objectivemanager.h"
#include "platform/core/Describe.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerMissionsTypes(engine::TypeRegistry& registry) {
    // Class and string are written separately and nothing here checks that they agree. A class can
    // be renamed freely in C++, but its string has to stay as the content spells it. A new mission
    // component needs its own line here.
    registry.add<objectivemanager>("objectivemanager");
    registry.add<LevelManager>("LevelManager");
    registry.add<Level1Manager>("Level1Manager");
    registry.add<Level2Manager>("Level2Manager");
    registry.add<Level3Manager>("Level3Manager");
    registry.add<TextManager>("TextManager");
    registry.add<TextManager1>("TextManager1");
    registry.add<TextManager2>("TextManager2");
    registry.add<TextManager3>("TextManager3");
    registry.add<TextManager4>("TextManager4");
    registry.add<TextManager5>("TextManager5");
    registry.add<TextManager6>("TextManager6");
    registry.add<TrigerActive>("TrigerActive");
    registry.add<TrigerActive1>("TrigerActive1");
    registry.add<ShootingboardActive>("ShootingboardActive");
    registry.add<DoorManager>("DoorManager");
    registry.add<Finaldestination>("Finaldestination");
    registry.add<PlayerEnter>("PlayerEnter");
    registry.add<RescuePP>("RescuePP");
}

}  // namespace game
