/*
 * Keeps a count of tagged objects topped up. Start draws a template and starts the clock; Update
 * checks switch, count and time in that order, makes the copy at the index already drawn, then
 * draws the next one.
 */
#include "game/enemies/EnemySpawner.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"

namespace game {

void EnemySpawner::describe(engine::Describe<EnemySpawner>& d) {
    d.field("Enabled", &EnemySpawner::Enabled)
        .field("Objectman", &EnemySpawner::Objectman)
        .field("timeSpawn", &EnemySpawner::timeSpawn)
        .field("enemyCount", &EnemySpawner::enemyCount)
        .field("radius", &EnemySpawner::radius)
        .field("Tag", &EnemySpawner::Tag);
}

void EnemySpawner1::describe(engine::Describe<EnemySpawner1>& d) { d.inherit<EnemySpawner>(); }

void EnemySpawner::drawTemplate() {
    indexSpawn = engine::Random::Range(0, static_cast<int>(Objectman.size()));
}

void EnemySpawner::Start() {
    drawTemplate();
    timetemp = engine::Time::time();
}

void EnemySpawner::Update() {
    // An empty list leaves here, before indexSpawn is used.
    if (!Enabled || Objectman.empty()) return;
    if (static_cast<int>(engine::GameObject::FindGameObjectsWithTag(Tag).size()) >= enemyCount) return;
    const float now = engine::Time::time();
    // timetemp moves only on a spawn, so a place that opens after a long full spell is filled on
    // the next frame.
    if (!(now > timetemp + timeSpawn)) return;
    timetemp = now;
    const engine::Vector3 offset(static_cast<float>(engine::Random::Range(-radius, radius)), 0.0f,
                                 static_cast<float>(engine::Random::Range(-radius, radius)));
    engine::GameObject& copy =
        engine::Object::Instantiate(*Objectman.at(static_cast<std::size_t>(indexSpawn)),
                                    transform().position() + offset, engine::Quaternion::identity());
    // Without this, a copy tagged otherwise would not count towards enemyCount.
    if (tagsCopies_) copy.SetTag(Tag);
    drawTemplate();
}

}  // namespace game
