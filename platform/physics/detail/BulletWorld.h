#pragma once

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/detail/TriggerDispatcher.h"

namespace engine::detail {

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
    std::unique_ptr<btDiscreteDynamicsWorld> world;
};

}  // namespace engine::detail
