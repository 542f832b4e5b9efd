/*
 * Switches on a dormant enemy component when the player enters the trigger. The base class checks
 * the tag, and each subclass's wake picks the enemy type, which enable looks up on the same
 * object.
 */
#include "game/enemies/EnemyActive.h"

#include "game/enemies/carAi.h"
#include "game/enemies/carAi3.h"
#include "game/enemies/carAi4.h"
#include "game/enemies/carAiNw.h"
#include "game/shared/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

template <class Enemy>
void enable(const engine::Component& self) {
    engine::Ref<Enemy>(self.GetComponent<Enemy>())->SetEnabled(true);
}

}  // namespace

void EnemyActivation::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag(Tags::Player)) wake();
}

void EnemyActive1::wake() { enable<carAi3>(*this); }

void EnemyActive2::wake() { enable<carAi>(*this); }

void EnemyActive3::wake() { enable<carAi4>(*this); }

void EnemyActive4::wake() {
    // Runs first: with no carAiNw on the object the entry stops here and the body is left as it
    // was.
    enable<carAiNw>(*this);
    engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>())->SetIsKinematic(true);
}

}  // namespace game
