#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;

// The game's view of the current engine's physics. Layer masks have bit n set for layer n. Queries do not
// report triggers unless asked, nor a collider that contains the ray's start. They see bodies as the last
// fixed step left them; SyncTransforms pushes transforms moved since then.
class Physics {
  public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;                 // mask of the "Ignore Raycast" layer
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;  // every layer but "Ignore Raycast"
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The closest collider on the ray within maxDistance. A zero direction finds nothing.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // As above, filling hit (reset when nothing is found).
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Every collider on the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // The first collider between start and end.
    static bool Linecast(Vector3 start, Vector3 end, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // The first collider a sphere of the radius meets when moved from origin along direction, within
    // maxDistance of travel, filling hit: distance is how far the centre travels, point where the sphere
    // touches, normal the collider's surface there. Colliders the sphere overlaps at its start are not
    // reported; a radius of 0 or less finds nothing.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Every collider touching or inside the sphere, each once.
    static std::vector<Collider*> OverlapSphere(
        Vector3 centre, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

    // Two colliders that ignore each other neither collide nor report contacts. The world keeps whole
    // bodies apart, so this holds between the bodies the two colliders belong to. It lasts while both stay
    // active: a collider that is disabled or deactivated forgets it.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    // Layers are 0..31; others throw std::invalid_argument.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static Vector3 gravity();  // m/s², default (0, -9.81, 0)
    static void SetGravity(Vector3 gravity);
    static void SyncTransforms();
};

}  // namespace engine
