/*
 * Start hides the spawner's mesh and reads the tag to count; Update then counts frames, not
 * seconds, so the drop rate follows the frame rate.
 */
#include "game/enemies/Spawner.h"

#include "platform/core/Describe.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/rendering/MeshRenderer.h"

namespace game {

namespace {

constexpr int kDefaultInterval = 10;
constexpr float kDropHeight = 20.0f;
constexpr int kWidthFrom = 5;
constexpr int kWidthBelow = 20;

}  // namespace

void Spawner::describe(engine::Describe<Spawner>& d) {
    d.field("Objectman", &Spawner::Objectman)
        .field("timeSpawnMax", &Spawner::timeSpawnMax)
        .field("enemyCount", &Spawner::enemyCount)
        .field("radian", &Spawner::radian);
}

void Spawner::Start() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
    // Taken from the template, so counting works before the first copy exists.
    countedTag_ = Objectman->rootTag(engine::Engine::current());
}

void Spawner::Update() {
    const auto present = engine::GameObject::FindGameObjectsWithTag(countedTag_).size();
    // The counter runs while the population is full, so an opening is filled at once if due.
    timeSpawn += 1.0f;
    // enemyCount may be fractional: 2.5 still allows a third copy, since 2.5 > 2.
    if (!(enemyCount > static_cast<float>(present))) return;
    // With timeSpawnMax at 0, the first drop comes on the tenth update.
    const int interval = timeSpawnMax <= 0 ? kDefaultInterval : timeSpawnMax;
    if (timeSpawn < static_cast<float>(interval)) return;
    const engine::Vector3 offset(static_cast<float>(engine::Random::Range(-radian, radian)), kDropHeight,
                                 static_cast<float>(engine::Random::Range(-radian, radian)));
    engine::GameObject& copy = engine::Object::Instantiate(*Objectman, transform().position() + offset,
                                                           engine::Quaternion::identity());
    // Height and depth both take the copy's original x scale: a copy at 2, 2, 2 with a drawn width
    // of 12 becomes 12, 2, 2.
    const float depth = copy.transform().localScale().x;
    copy.transform().SetLocalScale(
        {static_cast<float>(engine::Random::Range(kWidthFrom, kWidthBelow)), depth, depth});
    timeSpawn = 0.0f;
}

}  // namespace game
