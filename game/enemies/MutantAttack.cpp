/*
 * Entering and leaving the trigger switches a flag that Update reads to turn the mutant, while
 * Attack launches cannonballs independently of that flag.
 */
#include "game/enemies/MutantAttack.h"

#include "game/shared/Tags.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {

constexpr float kCannonLife = 5.0f;

}  // namespace

void MutantAttack::describe(engine::Describe<MutantAttack>& d) {
    d.field("AttackSpawnPoint", &MutantAttack::AttackSpawnPoint)
        .field("CannonPrefab", &MutantAttack::CannonPrefab)
        .method("Attack", &MutantAttack::Attack);
}

// Looked up once, so a player object that appears later is not picked up.
void MutantAttack::Start() { Player = engine::GameObject::FindWithTag(Tags::Player); }

void MutantAttack::Update() {
    if (lookatplayer) transform().LookAt(Player->transform().position());
}

void MutantAttack::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(Tags::Player)) lookatplayer = true;
}

void MutantAttack::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag(Tags::Player)) lookatplayer = false;
}

void MutantAttack::Attack() {
    // The ball takes only its position from the spawn point, not a rotation.
    engine::GameObject& cannon = engine::Object::Instantiate(
        *CannonPrefab, AttackSpawnPoint->transform().position(), engine::Quaternion::identity());
    InstantiatedCannon = cannon;
    // Each ball has its own 5 s timer, so a new throw does not shorten an earlier one.
    engine::Object::Destroy(&cannon, kCannonLife);
}

}  // namespace game
