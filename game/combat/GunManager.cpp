/*
 * Puts the gun into the inventory at start and equips the first item of area 0 on request, so
 * Start has to run before Gun can find it there.
 */
#include "game/combat/GunManager.h"

#include "platform/character/Inventory.h"
#include "platform/character/ItemReference.h"
#include "platform/core/Debug.h"
#include "platform/core/Describe.h"

namespace game {

namespace {

constexpr int kGunItem = 10;

}  // namespace

void GunManager::describe(engine::Describe<GunManager>& d) {
    d.field("itmang", &GunManager::itmang).method("Gun", &GunManager::Gun);
}

void GunManager::Start() {
    if (!itmang) return;
    const engine::ItemReference gun{kGunItem, true};
    engine::Debug::Log("Hello" + gun.ToString());
    itmang->AddItem(gun, false);
}

void GunManager::Gun() { itmang->EquipFirstItemInArea(0, true); }

}  // namespace game
