#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/detail/TriggerDispatcher.h"

namespace engine::detail {

// Bullet picks the bodies it integrates only as they are added; a body that starts moving joins them here
// instead of leaving the world and coming back, which scans every pair.
//
// Static bodies are kept out of Bullet's object array: each step walks that array several times (islands,
// bounds, kinematic state), so a city of static colliders cost as much as if it moved. A static body needs
// only its broadphase proxy, which gives it its pairs with moving bodies and lets the queries find it; it is
// given the island tag and companion id Bullet's own passes would give a static object.
class DynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void startMoving(btRigidBody& body) { m_nonStaticRigidBodies.push_back(&body); }

    void addFixedBody(btRigidBody& body, int group, int mask);
    // Drops the body's pairs and its proxy.
    void removeFixedBody(btRigidBody& body);
    // A fixed body that stops being static joins the object array; its proxy and pairs stay as they are.
    void unfix(btRigidBody& body);
    // Every body and pair leaves, the pairs first and at once: removed one by one, each body would scan
    // all the pairs left.
    void removeAll();

    std::size_t fixedCount() const { return fixed_.size(); }

  private:
    void forgetFixed(btRigidBody& body);

    std::vector<btRigidBody*> fixed_;  // a fixed body's place here is its user index 3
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
