/*
 * Keeps static bodies in a list of their own, known to the broadphase but absent from Bullet's
 * object array, and sets up and empties the world that holds them. A body enters that list through
 * addFixedBody and leaves it through removeFixedBody, or through unfix when it joins the object
 * array instead. User index 3 ties a body to its slot, so both ways out go through forgetFixed.
 */
#include "platform/physics/detail/BulletWorld.h"

namespace engine::detail {

namespace {

// Returning true tells the pair cache to delete the pair just visited, so one pass empties it.
struct DropAll : btOverlapCallback {
    bool processOverlap(btBroadphasePair&) override { return true; }
};

}  // namespace

void DynamicsWorld::addFixedBody(btRigidBody& body, int group, int mask) {
    body.setActivationState(ISLAND_SLEEPING);
    btVector3 low, high;
    body.getCollisionShape()->getAabb(body.getWorldTransform(), low, high);
    const int type = body.getCollisionShape()->getShapeType();
    body.setBroadphaseHandle(
        getBroadphase()->createProxy(low, high, type, &body, group, mask, getDispatcher()));
    body.setWorldArrayIndex(-1);
    body.setIslandTag(-1);
    body.setCompanionId(-2);
    body.setUserIndex3(static_cast<int>(fixed_.size()));
    fixed_.push_back(&body);
}

void DynamicsWorld::forgetFixed(btRigidBody& body) {
    const auto at = static_cast<std::size_t>(body.getUserIndex3());
    // The last body fills the gap, so removal needs no search: with A, B, C and B leaving, C moves
    // to slot 1 and its index becomes 1.
    fixed_[at] = fixed_.back();
    fixed_[at]->setUserIndex3(static_cast<int>(at));
    fixed_.pop_back();
    // Must follow the re-indexing above, which writes to this same body when it was the last in
    // the list.
    body.setUserIndex3(-1);
}

void DynamicsWorld::removeFixedBody(btRigidBody& body) {
    if (btBroadphaseProxy* proxy = body.getBroadphaseHandle()) {
        getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy, getDispatcher());
        getBroadphase()->destroyProxy(proxy, getDispatcher());
        body.setBroadphaseHandle(nullptr);
    }
    forgetFixed(body);
}

void DynamicsWorld::unfix(btRigidBody& body) {
    forgetFixed(body);
    // The size before the push is the slot the body is about to take.
    body.setWorldArrayIndex(m_collisionObjects.size());
    m_collisionObjects.push_back(&body);
}

void DynamicsWorld::removeAll() {
    DropAll drop;
    getBroadphase()->getOverlappingPairCache()->processAllOverlappingPairs(&drop, getDispatcher());
    while (!fixed_.empty()) removeFixedBody(*fixed_.back());
    m_nonStaticRigidBodies.clear();  // each removal below would search it
    // Going backwards takes the last object each time, so no removal shifts one still to be
    // visited.
    for (int i = getNumCollisionObjects() - 1; i >= 0; --i)
        removeCollisionObject(getCollisionObjectArray()[i]);
}

BulletWorld::BulletWorld(btOverlapFilterCallback& filter)
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<TriggerDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                            configuration.get())) {
    // The pair cache keeps only a pointer, so the filter must outlive it.
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Static bodies only move when teleported, which refreshes their bounds there and then.
    world->setForceUpdateAllAabbs(false);
    world->setGravity(btVector3(0, -9.81f, 0));
}

// Anything still registered must leave before the world goes.
BulletWorld::~BulletWorld() { world->removeAll(); }

}  // namespace engine::detail
