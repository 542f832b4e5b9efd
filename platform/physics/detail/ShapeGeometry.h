#pragma once

#include <LinearMath/btTransform.h>

#include "platform/physics/detail/ShapeInstance.h"

namespace engine::detail {

// Exact ray and sphere tests against the primitive colliders. Bullet's general convex ray test misses a
// box when the ray starts within a few centimetres of it and reports a sphere it starts inside, so the
// queries do their own: a ray starting inside a shape never reports that shape.
class ShapeGeometry {
  public:
    struct RayHit {
        btScalar distance = 0;
        btVector3 normal{0, 0, 0};  // world space, facing the ray origin
    };

    // First entry of the ray (unit direction) into the shape placed at `world`, within maxDistance.
    static bool raycast(const ShapeInstance& shape, const btTransform& world, const btVector3& origin,
                        const btVector3& direction, btScalar maxDistance, RayHit& hit);
    // First contact of a sphere (radius above 0) moved from origin along the unit direction with the shape,
    // within maxDistance of travel. The distance is how far the centre travels; the normal is the shape's
    // surface normal at the contact. A sphere that already overlaps the shape at its start finds nothing.
    static bool spherecast(const ShapeInstance& shape, const btTransform& world, const btVector3& origin,
                           const btVector3& direction, btScalar radius, btScalar maxDistance, RayHit& hit);
    // Whether the shape placed at `world` touches or overlaps the sphere.
    static bool touchesSphere(const ShapeInstance& shape, const btTransform& world, const btVector3& centre,
                              btScalar radius);

  private:
    static bool rayBox(const btVector3& half, const btVector3& o, const btVector3& d, btScalar maxT,
                       RayHit& hit);
    static bool raySphere(const btVector3& centre, btScalar r, const btVector3& o, const btVector3& d,
                          btScalar maxT, RayHit& hit);
    static bool rayCapsule(btScalar halfSegment, btScalar r, const btVector3& o, const btVector3& d,
                           btScalar maxT, RayHit& hit);
    static bool raySide(btScalar halfSegment, btScalar r, const btVector3& o, const btVector3& d,
                        btScalar maxT, RayHit& hit);
    static btVector3 closestOnSegment(btScalar halfSegment, const btVector3& p);
    // Nearest point of the shape (in its own frame) to p.
    static btVector3 closestOnShape(const ShapeInstance& shape, const btVector3& p);
    // The ray's first entry into the box grown by r on every side (with rounded edges and corners).
    static bool rayRoundedBox(const btVector3& half, btScalar r, const btVector3& o, const btVector3& d,
                              btScalar maxT, RayHit& hit);
};

}  // namespace engine::detail
