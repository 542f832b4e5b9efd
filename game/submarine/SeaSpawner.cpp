/*
 * Keeps a fixed number of copies around a moving centre. Start and LateUpdate both lead to refill,
 * which drops distant copies from live_ before it counts them and places new ones until count is
 * reached.
 */
#include "game/submarine/SeaSpawner.h"

#include <algorithm>
#include <cmath>

#include "game/shared/PrefKeys.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

void SeaSpawner::describe(engine::Describe<SeaSpawner>& d) {
    d.field("prefab", &SeaSpawner::prefab)
        .field("around", &SeaSpawner::around)
        .field("count", &SeaSpawner::count)
        .field("minDistance", &SeaSpawner::minDistance)
        .field("maxDistance", &SeaSpawner::maxDistance)
        .field("despawnDistance", &SeaSpawner::despawnDistance)
        .field("minHeight", &SeaSpawner::minHeight)
        .field("maxHeight", &SeaSpawner::maxHeight)
        .field("checkInterval", &SeaSpawner::checkInterval)
        .field("aheadAngle", &SeaSpawner::aheadAngle)
        .field("spawnAtStart", &SeaSpawner::spawnAtStart);
}

void SeaSpawner::Start() {
    nextCheck_ = engine::Time::time() + checkInterval;
    if (spawnAtStart) refill();
}

void SeaSpawner::LateUpdate() {
    if (engine::Time::time() < nextCheck_) return;
    // Returns before nextCheck_ moves on, so a refill held back by the flag is tried again every
    // frame rather than after another full interval.
    if (engine::PlayerPrefs::GetInt(PrefKeys::enemydie) == 1) return;
    nextCheck_ = engine::Time::time() + checkInterval;
    refill();
}

void SeaSpawner::refill() {
    const engine::Vector3 centre = around->position();
    for (engine::Ref<engine::GameObject>& copy : live_) {
        if (!copy) continue;
        const engine::Vector3 at = copy->transform().position();
        // Only horizontal distance counts: a copy 300 units off in x and 400 in z is 500 away and
        // goes at the default limit of 400. Keep despawnDistance above maxDistance, or a fresh
        // copy could be removed at the next refill.
        if (engine::Vector3::Distance({at.x, 0.0f, at.z}, {centre.x, 0.0f, centre.z}) > despawnDistance) {
            engine::Object::Destroy(copy.get());
            copy = nullptr;
        }
    }
    // Clears references found empty as well as those just emptied above, so their places are
    // filled in this same pass.
    std::erase_if(live_, [](const engine::Ref<engine::GameObject>& copy) { return !copy; });
    const engine::Template& what = *prefab;
    // Placed mostly where the submarine is heading, so the sea ahead is never empty for long.
    const engine::Vector3 f = around->forward();
    // Measured from x toward z, matching the cosine on x and sine on z used for placing below.
    const float heading = std::atan2(f.z, f.x);
    // Half the arc, in radians: 90 gives about 1.57 either side of the heading, and 180 the whole
    // circle.
    const float spread = std::clamp(aheadAngle, 0.0f, 180.0f) * 0.017453293f;
    // A count of zero or less adds nothing, and lowering count does not remove copies already
    // there.
    while (static_cast<int>(live_.size()) < count) {
        const float angle = heading + engine::Random::Range(-spread, spread);
        const float distance = engine::Random::Range(minDistance, maxDistance);
        const engine::Vector3 at(centre.x + std::cos(angle) * distance,
                                 engine::Random::Range(minHeight, maxHeight),
                                 centre.z + std::sin(angle) * distance);
        live_.emplace_back(engine::Object::Instantiate(what, at, engine::Quaternion::identity()));
    }
}

}  // namespace game
