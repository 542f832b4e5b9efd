/*
 * Each person reaching a destination volume raises one static tally, shared by all instances,
 * which RescuePP reads to decide when boarding is complete.
 */
#include "game/missions/PlayerEnter.h"

#include "game/shared/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace game {

int PlayerEnter::count = 0;

void PlayerEnter::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::Destination)) return;
    count += 1;
    gameObject().SetActive(false);
}

}  // namespace game
