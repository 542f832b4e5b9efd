#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/physics/BodyId.h"
#include "platform/physics/CharacterMoveResult.h"
#include "platform/physics/CharacterSettings.h"
#include "platform/physics/detail/ShapeInstance.h"

namespace engine::detail {

struct BodyRecord;

// Kept on the Bullet object itself, which the contact passes hold already: reading the record for it would
// cost a cache miss per resting pair.
// A pair whose two bodies are at rest (asleep or static) and report nothing is left out of the contact
// events: it can only go on as it was, and nobody hears it.
inline bool reportsContacts(const btCollisionObject& body) { return body.getUserIndex2() != 0; }
inline void setReportsContacts(btCollisionObject& body, bool reports) { body.setUserIndex2(reports ? 1 : 0); }
inline bool unheardAtRest(const btCollisionObject& a, const btCollisionObject& b) {
    return !reportsContacts(a) && !reportsContacts(b) && !a.isActive() && !b.isActive();
}

// A body near a character as its last idle move found it: while every one is where and what it was, an
// idle move would find the same ground and the same resting contacts.
struct CharacterNeighbour {
    const BodyRecord* record = nullptr;
    BodyId id;
    const btCollisionShape* shape = nullptr;
    btTransform pose;
    int layer = 0;
    bool trigger = false;
    std::size_t ignored = 0;  // how many bodies it ignores
    friend bool operator<(const CharacterNeighbour& a, const CharacterNeighbour& b) {
        return a.record < b.record;
    }
};

// What a grounded character standing still found, kept so the next such move can reuse it.
struct IdleMove {
    bool valid = false;
    btVector3 position{0, 0, 0};  // where the move left the capsule
    uint32_t touchableLayers = 0;
    std::vector<uint32_t> ignoredSlots;          // the character's own
    std::vector<CharacterNeighbour> neighbours;  // by record
    CharacterMoveResult result;
};

struct CharacterState {
    CharacterSettings settings;
    bool grounded = false;  // the last move touched something below
    IdleMove idle;
};

// Everything the world keeps about one body. The Bullet body's user pointer points back here, so
// records live at a fixed address for as long as their body exists.
struct BodyRecord {
    BodyId id;
    std::unique_ptr<btCollisionShape> rootShape;                 // the body's shape (a compound when needed)
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;  // compound children, owned here
    std::vector<ShapeInstance> shapes;                           // same colliders, for the exact queries
    std::unique_ptr<btRigidBody> body;

    float mass = 0;
    float drag = 0;
    float angularDrag = 0.05f;
    bool kinematic = false;
    bool useGravity = true;
    bool trigger = false;
    bool enabled = true;
    bool inWorld = false;
    bool integrated = false;   // in Bullet's list of bodies it moves; it stays there once it stops moving
    bool fixed = false;        // static when it joined: held by its broadphase proxy alone, outside the array
    uint64_t movedInStep = 0;  // the last step that listed it as moved
    uint64_t reportsSince = 0;  // the step from which it reports contacts again after being silent
    int layer = 0;
    uint64_t userTag = 0;
    uint8_t constraints = 0;

    std::vector<uint32_t> ignoredSlots;  // slots of bodies this one does not collide with
    std::optional<btVector3> pendingPosition;
    std::optional<btQuaternion> pendingRotation;
    btVector3 stepStartVelocity{0, 0, 0};  // linear velocity as the last step began
    btVector3 calledMove{0, 0, 0};         // the move a MovePosition asked of a dynamic body before this step
    std::unique_ptr<CharacterState> character;
    int vehicles = 0;  // vehicles riding on this body; while there are any it never sleeps

    bool isDynamic() const { return !kinematic && mass > 0; }
    bool isStatic() const { return !kinematic && !(mass > 0); }
    int layerBit() const { return static_cast<int>(1u << layer); }
    bool ignores(uint32_t slot) const;
};

}  // namespace engine::detail
