#pragma once

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/detail/TriggerDispatcher.h"

namespace engine::detail {

// Bullet picks the bodies it integrates only as they are added; a body that starts moving joins them here
// instead of leaving the world and coming back, which scans every pair.
class DynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void startMoving(btRigidBody& body) { m_nonStaticRigidBodies.push_back(&body); }
};

// The Bullet objects behind one PhysicsWorld, created and destroyed in the order Bullet needs.
struct BulletWorld {
    explicit BulletWorld(btOverlapFilterCallback& filter);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<TriggerDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<DynamicsWorld> world;
};

}  // namespace engine::detail
