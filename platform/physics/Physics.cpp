/*
 * Forwards the game's static physics calls to the current engine's PhysicsSystem, or to its world
 * for gravity and layer pairs. Single-hit queries turn an optional result into a bool, most also
 * filling a hit, and Linecast is built on Raycast. No state is kept here, so each call acts on
 * whichever engine is current at that moment.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {

PhysicsSystem& physics() { return Engine::current().system<PhysicsSystem>(); }
// Keeps the bit pattern: AllLayers, -1 as an int, becomes 0xFFFFFFFF with all 32 layer bits set.
uint32_t mask(int layerMask) { return static_cast<uint32_t>(layerMask); }

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return physics().raycast(origin, direction, maxDistance, mask(layerMask), triggers).has_value();
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    const auto found = physics().raycast(origin, direction, maxDistance, mask(layerMask), triggers);
    // A miss overwrites hit with a default one, so a reused variable does not show the previous
    // result.
    hit = found.value_or(RaycastHit{});
    return found.has_value();
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    return physics().raycastAll(origin, direction, maxDistance, mask(layerMask), triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Linecast(start, end, ignored, layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    const Vector3 along = end - start;
    // The unnormalised difference gives the direction and its length the range: (0, 0, 0) to (3,
    // 0, 4) casts 5 metres. Equal points give a zero direction, which finds nothing.
    return Raycast(start, along, hit, along.magnitude(), layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    const auto found =
        physics().sphereCast(origin, radius, direction, maxDistance, mask(layerMask), triggers);
    hit = found.value_or(RaycastHit{});
    return found.has_value();
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 centre, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return physics().overlapSphere(centre, radius, mask(layerMask), triggers);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    physics().ignoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    return physics().collisionIgnored(a, b);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The world records whether two layers collide, so ignore is inverted here and back again in
    // GetIgnoreLayerCollision.
    physics().world().setLayerCollision(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !physics().world().layersCollide(layerA, layerB);
}

Vector3 Physics::gravity() { return physics().world().gravity(); }

void Physics::SetGravity(Vector3 gravity) { physics().world().setGravity(gravity); }

void Physics::SyncTransforms() { physics().syncTransforms(); }

}  // namespace engine
