/*
 * Intersects rays, moving spheres and resting spheres with boxes, balls and capsules. The three
 * public tests carry their input into the shape's own frame, where a box is axis aligned and a
 * capsule runs along y, and then pick the routine for the shape type. A swept sphere becomes a ray
 * against the shape grown by the radius, so it shares the ray routines; a grown box is put
 * together from plain boxes and capsules. Directions must be unit length, and a hit may be read
 * only when the test returned true.
 */
#include "platform/physics/detail/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

bool ShapeGeometry::raycast(const ShapeInstance& shape, const btTransform& world, const btVector3& origin,
                            const btVector3& direction, btScalar maxDistance, RayHit& hit) {
    // Work in the shape's frame, where every primitive is centred and axis aligned.
    const btVector3 o = world.invXform(origin);
    // The transpose of a rotation is its inverse, and a direction ignores the translation. Length
    // is kept, so a distance found in this frame is also the world distance and only the normal
    // has to be turned back.
    const btVector3 d = world.getBasis().transpose() * direction;
    bool found = false;
    switch (shape.type) {
        case ShapeType::Box:
            found = rayBox(shape.halfExtents, o, d, maxDistance, hit);
            break;
        case ShapeType::Sphere:
            found = raySphere(btVector3(0, 0, 0), shape.radius, o, d, maxDistance, hit);
            break;
        case ShapeType::Capsule:
            found = rayCapsule(shape.halfSegment, shape.radius, o, d, maxDistance, hit);
            break;
    }
    if (found) hit.normal = world.getBasis() * hit.normal;
    return found;
}

bool ShapeGeometry::spherecast(const ShapeInstance& shape, const btTransform& world, const btVector3& origin,
                               const btVector3& direction, btScalar radius, btScalar maxDistance,
                               RayHit& hit) {
    const btVector3 o = world.invXform(origin);
    const btVector3 d = world.getBasis().transpose() * direction;
    // A sphere swept into a shape is its centre's ray swept into the shape grown by the radius.
    if ((o - closestOnShape(shape, o)).length2() < radius * radius) return false;
    // From here on the centre starts outside the grown shape or exactly on its surface. The
    // comparison above is strict, so a sphere that merely touches at the start can still report a
    // hit at distance 0.
    bool found = false;
    switch (shape.type) {
        case ShapeType::Box:
            found = rayRoundedBox(shape.halfExtents, radius, o, d, maxDistance, hit);
            break;
        case ShapeType::Sphere:
            found = raySphere(btVector3(0, 0, 0), shape.radius + radius, o, d, maxDistance, hit);
            break;
        case ShapeType::Capsule:
            found = rayCapsule(shape.halfSegment, shape.radius + radius, o, d, maxDistance, hit);
            break;
    }
    if (!found) return false;
    // The grown shape's normal is the shape's own at the nearest point.
    const btVector3 centre = o + d * hit.distance;
    btVector3 away = centre - closestOnShape(shape, centre);
    // When the centre lies practically on the shape itself there is no direction to normalize, so
    // the normal falls back to facing against the motion.
    hit.normal = away.length2() > 1e-12f ? away.normalized() : -d;
    hit.normal = world.getBasis() * hit.normal;
    return true;
}

// Touching counts as a hit here: a sphere of radius 1 at (2, 0, 0) against a box of half extent 1
// has its nearest point at x = 1, and 1 <= 1 holds. A centre inside the shape also passes.
bool ShapeGeometry::touchesSphere(const ShapeInstance& shape, const btTransform& world,
                                  const btVector3& centre, btScalar radius) {
    const btVector3 c = world.invXform(centre);
    switch (shape.type) {
        case ShapeType::Box: {
            const btVector3& h = shape.halfExtents;
            const btVector3 nearest(std::clamp(c.x(), -h.x(), h.x()), std::clamp(c.y(), -h.y(), h.y()),
                                    std::clamp(c.z(), -h.z(), h.z()));
            return (c - nearest).length2() <= radius * radius;
        }
        case ShapeType::Sphere:
            return c.length2() <= (radius + shape.radius) * (radius + shape.radius);
        case ShapeType::Capsule: {
            const btScalar reach = radius + shape.radius;
            return (c - closestOnSegment(shape.halfSegment, c)).length2() <= reach * reach;
        }
    }
    return false;
}

// Cuts the ray with the pair of faces on each axis and keeps the latest entry and the earliest
// exit. For half extents of 1, origin (-3, 0.5, 0) and direction +x, the x faces give 2 and 4
// while y and z set no limit, so the ray enters at 2 with normal -x.
bool ShapeGeometry::rayBox(const btVector3& half, const btVector3& o, const btVector3& d, btScalar maxT,
                           RayHit& hit) {
    // An origin exactly on a face is not inside, so a ray going in from there hits at distance 0.
    if (std::fabs(o.x()) < half.x() && std::fabs(o.y()) < half.y() && std::fabs(o.z()) < half.z())
        return false;
    btScalar enter = -BT_LARGE_FLOAT;
    // Starting the exit at maxT makes the final comparison also reject a box that is entered too
    // far away.
    btScalar leave = maxT;
    int enterAxis = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] == 0) {
            // A ray parallel to these faces either stays between them all the way or never gets
            // there; dividing by zero is avoided both ways.
            if (std::fabs(o[axis]) > half[axis]) return false;
            continue;
        }
        btScalar t0 = (-half[axis] - o[axis]) / d[axis];
        btScalar t1 = (half[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
        }
        leave = std::min(leave, t1);
    }
    // A negative entry means the box is behind an origin outside it.
    if (enter < 0 || enter > leave) return false;
    hit.distance = enter;
    hit.normal = btVector3(0, 0, 0);
    hit.normal[enterAxis] = d[enterAxis] > 0 ? -1 : 1;
    return true;
}

// Solves the quadratic for the nearer crossing; its leading term is 1 because d is unit length.
// With r = 1, the ball at the origin, o = (-3, 0, 0) and d = +x: c = 8, b = -3, disc = 1, so t = 3
// - 1 = 2.
bool ShapeGeometry::raySphere(const btVector3& centre, btScalar r, const btVector3& o, const btVector3& d,
                              btScalar maxT, RayHit& hit) {
    const btVector3 m = o - centre;
    const btScalar c = m.length2() - r * r;
    if (c < 0) return false;  // starts inside
    const btScalar b = m.dot(d);
    if (b > 0) return false;  // outside and pointing away
    const btScalar disc = b * b - c;
    if (disc < 0) return false;
    // For an origin on the surface the two terms cancel, and rounding could leave a value just
    // below 0.
    const btScalar t = std::max(btScalar(0), -b - std::sqrt(disc));
    if (t > maxT) return false;
    hit.distance = t;
    hit.normal = (m + d * t) / r;
    return true;
}

bool ShapeGeometry::rayCapsule(btScalar halfSegment, btScalar r, const btVector3& o, const btVector3& d,
                               btScalar maxT, RayHit& hit) {
    // This must look at the whole capsule before the parts are tried: an origin inside the side
    // but outside both end balls would otherwise hit a ball from within.
    if ((o - closestOnSegment(halfSegment, o)).length2() < r * r) return false;
    // The capsule is its side plus two end balls; the first entry into any of them is the entry into it.
    bool found = false;
    RayHit best;
    // The best distance so far is the limit for the next part, so a later part can replace the hit
    // only if it is no farther.
    best.distance = maxT;
    RayHit candidate;
    if (raySide(halfSegment, r, o, d, best.distance, candidate)) {
        best = candidate;
        found = true;
    }
    for (btScalar end : {halfSegment, -halfSegment}) {
        if (raySphere(btVector3(0, end, 0), r, o, d, best.distance, candidate)) {
            best = candidate;
            found = true;
        }
    }
    if (found) hit = best;
    return found;
}

// Treats the side as an endless cylinder round y, solved in x and z alone, and then cuts it to the
// segment. The x and z part of d is usually shorter than 1, so unlike in raySphere the leading
// term a has to stay.
bool ShapeGeometry::raySide(btScalar halfSegment, btScalar r, const btVector3& o, const btVector3& d,
                            btScalar maxT, RayHit& hit) {
    const btScalar a = d.x() * d.x() + d.z() * d.z();
    if (a < 1e-12f) return false;  // parallel to the axis: only the end balls can be hit
    const btScalar b = o.x() * d.x() + o.z() * d.z();
    const btScalar c = o.x() * o.x() + o.z() * o.z() - r * r;
    const btScalar disc = b * b - a * c;
    if (disc < 0) return false;
    const btScalar t = (-b - std::sqrt(disc)) / a;
    // A negative t also covers an origin above or below the capsule but within the endless
    // cylinder; from there only an end ball can be entered first.
    if (t < 0 || t > maxT) return false;
    const btVector3 p = o + d * t;
    if (std::fabs(p.y()) > halfSegment) return false;
    hit.distance = t;
    hit.normal = btVector3(p.x(), 0, p.z()) / r;
    return true;
}

// Relies on spherecast having ruled out a start inside the grown box, since the parts each check
// only themselves. hit.distance doubles as the running limit, so hit is changed even when nothing
// is found.
bool ShapeGeometry::rayRoundedBox(const btVector3& half, btScalar r, const btVector3& o, const btVector3& d,
                                  btScalar maxT, RayHit& hit) {
    // The grown box is three slabs (the box stretched by r along one axis each) and a capsule of
    // radius r round each of its twelve edges; the first entry into any of them is the entry into it.
    bool found = false;
    RayHit candidate;
    hit.distance = maxT;
    for (int axis = 0; axis < 3; ++axis) {
        btVector3 slab = half;
        slab[axis] += r;
        if (rayBox(slab, o, d, hit.distance, candidate)) {
            hit = candidate;
            found = true;
        }
    }
    // The capsules' end balls sit on the box's corners, so this pass rounds the corners as well as
    // the edges.
    for (int axis = 0; axis < 3; ++axis) {
        // Capsule tests run along y: swap the edge's axis with y.
        const int a = (axis + 1) % 3;
        const int b = (axis + 2) % 3;
        for (btScalar sa : {-1.0f, 1.0f}) {
            for (btScalar sb : {-1.0f, 1.0f}) {
                // The middle of one edge: for axis z this is (±half x, ±half y, 0), and the ray is
                // moved so that the edge passes through the origin.
                btVector3 offset(0, 0, 0);
                offset[a] = sa * half[a];
                offset[b] = sb * half[b];
                btVector3 lo = o - offset;
                btVector3 ld = d;
                // Swapping two coordinates keeps lengths, so the distance holds as it is. The
                // normal stays in the swapped frame; spherecast uses only the distance and works
                // out the normal afresh.
                std::swap(lo[axis], lo[1]);
                std::swap(ld[axis], ld[1]);
                if (rayCapsule(half[axis], r, lo, ld, hit.distance, candidate)) {
                    hit = candidate;
                    found = true;
                }
            }
        }
    }
    return found;
}

// A point inside the shape comes back unchanged, which gives spherecast a distance of 0 and so an
// overlap.
btVector3 ShapeGeometry::closestOnShape(const ShapeInstance& shape, const btVector3& p) {
    switch (shape.type) {
        case ShapeType::Box: {
            const btVector3& h = shape.halfExtents;
            return btVector3(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()),
                             std::clamp(p.z(), -h.z(), h.z()));
        }
        case ShapeType::Sphere: {
            const btScalar length = p.length();
            // Dividing only when the length exceeds the radius also keeps a point at the centre
            // from dividing by zero.
            return length > shape.radius ? p * (shape.radius / length) : p;
        }
        case ShapeType::Capsule: {
            const btVector3 axis = closestOnSegment(shape.halfSegment, p);
            const btVector3 out = p - axis;
            const btScalar length = out.length();
            return length > shape.radius ? axis + out * (shape.radius / length) : p;
        }
    }
    return p;
}

btVector3 ShapeGeometry::closestOnSegment(btScalar halfSegment, const btVector3& p) {
    return btVector3(0, std::clamp(p.y(), -halfSegment, halfSegment), 0);
}

}  // namespace engine::detail
