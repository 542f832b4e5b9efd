#include "platform/physics/detail/TriggerDispatcher.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <cmath>

#include "platform/physics/detail/BodyRecord.h"

namespace engine::detail {

namespace {

// One convex shape of a body, where it is in the world.
struct Placed {
    const btConvexShape* shape = nullptr;
    btTransform pose;
    btVector3 low, high;  // its bounds
    int index = 0;
};

void place(const btCollisionObject& object, std::vector<Placed>& out) {
    out.clear();
    const btCollisionShape* root = object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    const auto add = [&out](const btCollisionShape* shape, const btTransform& at, int index) {
        if (!shape->isConvex()) return;
        Placed p{static_cast<const btConvexShape*>(shape), at, {}, {}, index};
        shape->getAabb(at, p.low, p.high);
        out.push_back(p);
    };
    if (root->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(root);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            add(compound->getChildShape(i), pose * compound->getChildTransform(i), i);
    } else {
        add(root, pose, 0);
    }
}

// Two boxes, by separating axes: the three faces of each and the nine edge pairs, each axis widened by
// reach.
bool boxesTouch(const Placed& a, const Placed& b, btScalar reach) {
    const btVector3 ea = static_cast<const btBoxShape*>(a.shape)->getHalfExtentsWithMargin();
    const btVector3 eb = static_cast<const btBoxShape*>(b.shape)->getHalfExtentsWithMargin();
    const btMatrix3x3& ra = a.pose.getBasis();
    const btMatrix3x3& rb = b.pose.getBasis();
    const btVector3 d = b.pose.getOrigin() - a.pose.getOrigin();
    btVector3 axesA[3], axesB[3];
    for (int i = 0; i < 3; ++i) {
        axesA[i] = ra.getColumn(i);
        axesB[i] = rb.getColumn(i);
    }
    const auto separated = [&](const btVector3& axis) {
        const btScalar length = axis.length();
        if (length < btScalar(1e-6)) return false;  // parallel edges: a face axis decides
        btScalar radii = 0;
        for (int i = 0; i < 3; ++i)
            radii += ea[i] * std::abs(axesA[i].dot(axis)) + eb[i] * std::abs(axesB[i].dot(axis));
        return std::abs(d.dot(axis)) > radii + reach * length;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(axesA[i]) || separated(axesB[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(axesA[i].cross(axesB[j]))) return false;
    return true;
}

// A ball and a box: the ball's centre against the box's nearest point.
bool ballTouchesBox(const Placed& ball, const Placed& box, btScalar reach) {
    const btScalar radius = static_cast<const btSphereShape*>(ball.shape)->getRadius();
    const btVector3 half = static_cast<const btBoxShape*>(box.shape)->getHalfExtentsWithMargin();
    const btVector3 local = box.pose.invXform(ball.pose.getOrigin());
    btVector3 nearest = local;
    for (int axis = 0; axis < 3; ++axis) nearest[axis] = btClamped(local[axis], -half[axis], half[axis]);
    return (local - nearest).length() - radius < reach;
}

// Bullet keeps a contact up to this far apart; a trigger counts the same shapes as touching.
bool touching(const Placed& a, const Placed& b) {
    const btScalar reach = gContactBreakingThreshold;
    for (int axis = 0; axis < 3; ++axis) {
        if (a.low[axis] > b.high[axis] + reach || b.low[axis] > a.high[axis] + reach) return false;
    }
    const int typeA = a.shape->getShapeType(), typeB = b.shape->getShapeType();
    if (typeA == BOX_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE) return boxesTouch(a, b, reach);
    if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE) return ballTouchesBox(a, b, reach);
    if (typeA == BOX_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE) return ballTouchesBox(b, a, reach);
    if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE) {
        const btScalar radii = static_cast<const btSphereShape*>(a.shape)->getRadius() +
                               static_cast<const btSphereShape*>(b.shape)->getRadius();
        return a.pose.getOrigin().distance(b.pose.getOrigin()) - radii < reach;
    }
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = b.pose.getOrigin() - a.pose.getOrigin();
    // Measured between the shapes' cores; their margins are the rest of their extent.
    if (!btGjkEpaSolver2::Distance(a.shape, a.pose, b.shape, b.pose, guess, result)) {
        if (result.status == btGjkEpaSolver2::sResults::Penetrating) return true;
        // The distance search gave up (a degenerate simplex): the penetration search settles it.
        return btGjkEpaSolver2::Penetration(a.shape, a.pose, b.shape, b.pose, guess, result);
    }
    return result.distance - a.shape->getMargin() - b.shape->getMargin() < reach;
}

}  // namespace

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
    setNearCallback(&TriggerDispatcher::nearCallback);
}

void TriggerDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                                  const btDispatcherInfo& info, btDispatcher* dispatcher) {
    touches_.clear();
    btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
}

void TriggerDispatcher::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Only triggers have no contact response; the flag is on the objects Bullet holds already.
    if (!a->hasContactResponse() || !b->hasContactResponse())
        static_cast<TriggerDispatcher&>(dispatcher).testTrigger(pair);
    else
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

void TriggerDispatcher::testTrigger(btBroadphasePair& pair) {
    // A body that just became a trigger may still have its contact manifolds.
    if (pair.m_algorithm) {
        pair.m_algorithm->~btCollisionAlgorithm();
        freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
    }
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Resting bodies are tested too: their overlap is still there, and a trigger hears it every step.
    if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return;
    if (unheardAtRest(*a, *b)) return;
    static thread_local std::vector<Placed> shapesA, shapesB;
    place(*a, shapesA);
    place(*b, shapesB);
    const auto* ra = static_cast<const BodyRecord*>(a->getUserPointer());
    const auto* rb = static_cast<const BodyRecord*>(b->getUserPointer());
    for (const Placed& sa : shapesA) {
        for (const Placed& sb : shapesB) {
            if (touching(sa, sb)) touches_.push_back(TriggerTouch{ra, sa.index, rb, sb.index});
        }
    }
}

}  // namespace engine::detail
