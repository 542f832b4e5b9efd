/*
 * Three independent trigger volumes that react to the player alone and ignore other colliders. One
 * swaps scene objects and removes itself, one switches on an animator, and one adds to a tally in
 * the preferences, so its effect reaches beyond the scene objects.
 */
#include "game/missions/MissionTriggers.h"

#include "game/shared/PrefKeys.h"
#include "game/shared/Tags.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

void ShootingboardActive::describe(engine::Describe<ShootingboardActive>& d) {
    d.field("Shootingobject", &ShootingboardActive::Shootingobject)
        .field("FootStep", &ShootingboardActive::FootStep);
}

void ShootingboardActive::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::Player)) return;
    Shootingobject->SetActive(true);
    FootStep->SetActive(false);
    // The gate hides its own object last, once the targets and footsteps have been switched.
    gameObject().SetActive(false);
}

void DoorManager::describe(engine::Describe<DoorManager>& d) { d.field("anim", &DoorManager::anim); }

void DoorManager::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::Player)) return;
    // Nothing here switches the animator off again, so a second entry changes nothing.
    anim->SetEnabled(true);
}

void Finaldestination::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::Player)) return;
    // Reads the stored tally and writes it back one higher, so 2 becomes 3. The volume stays
    // active, and coming back in adds another.
    engine::PlayerPrefs::SetInt(PrefKeys::EnemiesCount,
                                engine::PlayerPrefs::GetInt(PrefKeys::EnemiesCount) + 1);
}

}  // namespace game
