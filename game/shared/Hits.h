#pragma once

#include <optional>
#include <string_view>

#include "game/shared/DamagePackage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace game {

// Whose ChangeHealth() a hit in the robot levels calls. An enemy's route is named after the tag
// that selects it; the player's car and jet bodies are both tagged "Player", so the caller picks
// their route from the form the player is in.
enum class HealthRoute { EnemyCars, EnemyCars12, helicopter, Gangster, Enemy1, PlayerCar, PlayerJet };

// The one home of the three ways a hit lands: ChangeHealth() on the receiver a route selects,
// DoDamage() on the IDamageable of the thing that was struck, and the "ApplyDamage" message.
namespace Hits {

// Applies one hit to the receiving component on the body.
using HealthReceiver = void (*)(engine::GameObject& body);

// A receiver that calls ChangeHealth() of the Receiver component on the body, so a class that owns
// a route registers with Hits::RegisterChangeHealth(route, &Hits::CallChangeHealth<ItsClass>).
template <class Receiver>
void CallChangeHealth(engine::GameObject& body) {
    engine::Ref<Receiver>(body.GetComponent<Receiver>())->ChangeHealth();
}

// Program-wide, like the type registry, so the owning class registers from its folder's Types file;
// returns the receiver it replaces (null when none).
HealthReceiver RegisterChangeHealth(HealthRoute route, HealthReceiver receiver);

// The route an enemy's tag selects; none for a tag that no ChangeHealth() answers.
std::optional<HealthRoute> RouteForTag(std::string_view tag);

// One hit for the body's receiver on the route. A body without that receiver, or a route that no
// class registered, stops the caller with a MissingReference, as a missing component does.
void ChangeHealth(HealthRoute route, engine::GameObject& body);

// The damageable thing the struck object belongs to takes the hit: the first IDamageable on the
// object or above it. Its parts carry none, so a hit on any part reaches the receiver on the thing's
// root, wherever the thing itself sits (a level's layout holds its targets); with no receiver on or
// above the struck object nothing takes the hit.
void DoDamage(engine::GameObject& struck, float damageValue, engine::Vector3 hitPosition,
              engine::Vector3 hitNormal, bool doLeak);

inline constexpr const char* ApplyDamageMessage = "ApplyDamage";

// Sends "ApplyDamage" with the package to the target's behaviours; a target that has no receiver
// takes nothing, and nothing is written.
void ApplyDamage(engine::GameObject& target, const DamagePackage& package);

}  // namespace Hits
}  // namespace game
