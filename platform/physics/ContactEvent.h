#pragma once

#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/physics/BodyId.h"

namespace engine {

enum class ContactPhase : uint8_t { Enter, Stay, Exit };

// A change or continuation of contact between one shape of `body` and one shape of `otherBody`.
// Each touching pair of shapes gives two events per step, one addressed to each side. Ids and tags are
// copies: after a body is removed its events still read safely, though its id is stale.
struct ContactEvent {
    ContactPhase phase =
        ContactPhase::Enter;     // enter on the first step of contact, exit on the first without
    bool isTrigger = false;      // either side is a trigger; no contact response, no points
    BodyId body;                 // the body this event is addressed to
    BodyId otherBody;            // the body it touches
    uint64_t userTag = 0;        // body's user tag
    uint64_t otherUserTag = 0;   // otherBody's user tag
    uint64_t shapeTag = 0;       // tag of body's shape in this contact
    uint64_t otherShapeTag = 0;  // tag of otherBody's shape in this contact
    Vector3 relativeVelocity;    // other's minus this body's velocity at the start of the step, m/s
    uint32_t firstPoint = 0;     // first entry in PhysicsWorld::contactPoints() for this event
    uint32_t pointCount = 0;     // number of points; 0 for exit and trigger events
};

}  // namespace engine
