/*
 * Pushes and twists the rigid body on its own object, once, at Start. Without a body nothing is
 * drawn or applied.
 */
#include "game/combat/AddForce.h"

#include <cmath>

#include "platform/core/Describe.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

// Between minus and plus each component's size, whichever its sign.
engine::Vector3 drawWithin(engine::Vector3 v) {
    // A size of -3 draws from -3 to 3, just as 3 does; without fabs the bounds would be reversed.
    const auto draw = [](float size) {
        const float a = std::fabs(size);
        return engine::Random::Range(-a, a);
    };
    return {draw(v.x), draw(v.y), draw(v.z)};
}

}  // namespace

void AddForce::describe(engine::Describe<AddForce>& d) {
    d.field("Force", &AddForce::Force)
        .field("RandomForce", &AddForce::RandomForce)
        .field("TurqueForce", &AddForce::TurqueForce)
        .field("RandomTurque", &AddForce::RandomTurque);
}

void AddForce::Start() {
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body) return;
    // The draw overwrites the set value, so the field afterwards holds what was applied.
    if (RandomForce) Force = drawWithin(Force);
    body->AddForce(Force);
    if (RandomTurque) TurqueForce = drawWithin(TurqueForce);
    body->AddTorque(TurqueForce);
}

}  // namespace game
