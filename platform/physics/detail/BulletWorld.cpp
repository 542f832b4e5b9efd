#include "platform/physics/detail/BulletWorld.h"

namespace engine::detail {

BulletWorld::BulletWorld(btOverlapFilterCallback& filter)
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<TriggerDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                            configuration.get())) {
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Static bodies only move when teleported, which refreshes their bounds there and then.
    world->setForceUpdateAllAabbs(false);
    world->setGravity(btVector3(0, -9.81f, 0));
}

BulletWorld::~BulletWorld() {
    // Anything still registered must leave before the world goes.
    for (int i = world->getNumCollisionObjects() - 1; i >= 0; --i) {
        world->removeCollisionObject(world->getCollisionObjectArray()[i]);
    }
}

}  // namespace engine::detail
