/*
 * Builds simple bodies in a PhysicsWorld, advances it in fixed steps and offers a tolerance check
 * and a per-body filter for contact events. A test adds bodies, calls run() or step(), then reads
 * the world back.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsWorld.h"

// Small scene builders shared by the physics tests.
namespace physicstest {

using engine::BodyDesc;
using engine::BodyId;
using engine::PhysicsWorld;
using engine::Quaternion;
using engine::ShapeDesc;
using engine::Vector3;

inline constexpr float kStep = 0.02f;

// Takes half extents, not full sizes, and a mass of 0 makes the body static. The tag goes to both
// the shape and the body, so a query hit shows the same number in shapeTag and userTag.
inline BodyId addBox(PhysicsWorld& world, Vector3 position, Vector3 halfExtents, float mass, uint64_t tag = 0,
                     Quaternion rotation = Quaternion::identity()) {
    BodyDesc d;
    d.shapes = {ShapeDesc::box(halfExtents, tag)};
    d.position = position;
    d.rotation = rotation;
    d.mass = mass;
    d.userTag = tag;
    return world.createBody(d);
}

inline BodyId addSphere(PhysicsWorld& world, Vector3 position, float radius, float mass, uint64_t tag = 0) {
    BodyDesc d;
    d.shapes = {ShapeDesc::sphere(radius, tag)};
    d.position = position;
    d.mass = mass;
    d.userTag = tag;
    return world.createBody(d);
}

// A static slab whose top face is the plane y = topY.
inline BodyId addGround(PhysicsWorld& world, float topY = 0.0f, uint64_t tag = 1) {
    // The centre sits half a thickness below the surface: topY = 2 gives a centre at 1.5 and a
    // slab from 1 to 2.
    return addBox(world, {0, topY - 0.5f, 0}, {50, 0.5f, 50}, 0.0f, tag);
}

inline void run(PhysicsWorld& world, float seconds) {
    // Rounded rather than truncated, because a quotient just under a whole number would lose a
    // step; 1.5 s gives 75 steps.
    const int steps = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < steps; ++i) world.step(kStep);
}

inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance) {
    // A NaN distance compares false and so counts as a failure.
    if (Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tolerance
           << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The contact events of the last step addressed to one body, in the order the world gave them.
inline std::vector<engine::ContactEvent> eventsFor(const PhysicsWorld& world, BodyId body) {
    std::vector<engine::ContactEvent> out;
    // Matches only the addressed side; events that merely name the body as otherBody are left out.
    for (const engine::ContactEvent& e : world.contactEvents())
        if (e.body == body) out.push_back(e);
    return out;
}

}  // namespace physicstest
