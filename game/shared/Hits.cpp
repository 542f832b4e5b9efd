/*
 * Delivers hits in three ways that share no state with each other. A routed hit looks up a
 * function pointer in one program-wide table, which RegisterChangeHealth must have filled for that
 * route first. A damage hit climbs the object's parents to find its receiver, and a damage package
 * goes out as a message by name.
 */
#include "game/shared/Hits.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "game/shared/IDamageable.h"
#include "game/shared/Tags.h"
#include "platform/core/MessageArg.h"
#include "platform/core/Transform.h"

namespace game::Hits {
namespace {

// The count is the last enumerator's value plus one, here 6 + 1 = 7, so PlayerJet must stay last
// in HealthRoute.
constexpr std::size_t kRoutes = static_cast<std::size_t>(HealthRoute::PlayerJet) + 1;

// Same order as HealthRoute, whose value is the index.
constexpr std::array<const char*, kRoutes> kRouteNames{"EnemyCars", "EnemyCars12", "helicopter", "Gangster",
                                                       "Enemy1",    "PlayerCar",   "PlayerJet"};

// The enemy tags and the classes behind them answer ChangeHealth(); "Enemy2" is pulled and shot
// but has no hit handler.
constexpr std::array<std::pair<const char*, HealthRoute>, 5> kTagRoutes{{
    {Tags::EnemyCars, HealthRoute::EnemyCars},
    {Tags::EnemyCars12, HealthRoute::EnemyCars12},
    {Tags::helicopter, HealthRoute::helicopter},
    {Tags::Gangster, HealthRoute::Gangster},
    {Tags::Enemy1, HealthRoute::Enemy1},
}};

std::array<HealthReceiver, kRoutes>& receivers() {
    // Built on the first call, so a registration during static initialisation finds it ready, with
    // each route null.
    static std::array<HealthReceiver, kRoutes> table{};
    return table;
}

std::size_t slot(HealthRoute route) { return static_cast<std::size_t>(route); }

}  // namespace

HealthReceiver RegisterChangeHealth(HealthRoute route, HealthReceiver receiver) {
    return std::exchange(receivers()[slot(route)], receiver);
}

std::optional<HealthRoute> RouteForTag(std::string_view tag) {
    for (const auto& [routeTag, route] : kTagRoutes)
        if (tag == routeTag) return route;
    return std::nullopt;
}

void ChangeHealth(HealthRoute route, engine::GameObject& body) {
    HealthReceiver receiver = receivers()[slot(route)];
    if (!receiver)
        throw engine::MissingReference(std::string("no ChangeHealth receiver for ") +
                                       kRouteNames[slot(route)] + " on '" + body.path() + "'");
    receiver(body);
}

void DoDamage(engine::GameObject& struck, float damageValue, engine::Vector3 hitPosition,
              engine::Vector3 hitNormal, bool doLeak) {
    // Starts at the struck object itself; the nearest receiver wins, and the return keeps a second
    // one higher up from taking the same hit.
    for (engine::Transform* at = &struck.transform(); at != nullptr; at = at->parent()) {
        if (IDamageable* receiver = at->gameObject().GetComponent<IDamageable>()) {
            receiver->DoDamage(damageValue, hitPosition, hitNormal, doLeak);
            return;
        }
    }
}

void ApplyDamage(engine::GameObject& target, const DamagePackage& package) {
    target.SendMessage(ApplyDamageMessage, engine::MessageArg(package),
                       engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace game::Hits
