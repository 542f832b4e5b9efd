/*
 * Reads a weapon from its content node, then checks the ranges of four numbers; the checks report
 * a bad value but leave it in out as read.
 */
#include "platform/character/WeaponSettings.h"

#include "platform/core/ContentObjectReader.h"

namespace engine {

void FieldCodec<WeaponSettings>::read(const ContentNode& node, WeaponSettings& out, LoadContext& ctx) {
    ContentObjectReader r(node, ctx, "a weapon");
    r.read("fireRate", out.fireRate)
        .read("damage", out.damage)
        .read("range", out.range)
        .read("penetrations", out.penetrations)
        .read("impactEffect", out.impactEffect)
        .read("bulletMark", out.bulletMark)
        .read("effectLifetime", out.effectLifetime)
        .read("markLifetime", out.markLifetime)
        .read("explosive", out.explosive)
        .read("launchSpeed", out.launchSpeed)
        .read("explosionRadius", out.explosionRadius)
        .finish();
    // When the node is not an object, the range checks would only judge values it did not supply.
    if (!r.isObject()) return;
    if (out.fireRate <= 0.0f) r.error("fireRate", "must be above 0");
    if (out.range < 0.0f) r.error("range", "must be 0 or more");
    if (out.penetrations < 0) r.error("penetrations", "must be 0 or more");
    if (out.explosionRadius < 0.0f) r.error("explosionRadius", "must be 0 or more");
}

}  // namespace engine
