/*
 * Builds a body, arm and tip hierarchy for each case and casts rays down on the tip's box collider
 * to see that the physics shape sits where the transform says. The expected centre is read from
 * the tip's transform after a step, so the cases supply just turns, scales and offsets. Rays
 * beside the box must miss, which bounds its size as well as its place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsComponentScene.h"

namespace physicstest {
namespace {

using ChildColliderPlacement = PhysicsScene;

// A small box two levels below a rigidbody: the body turned and scaled, the level between moved, turned
// and scaled too. The box is found where its own transform is, and stays there as the body keeps turning.
TEST_F(ChildColliderPlacement, AColliderBelowATurnedScaledBodyIsWhereItsTransformIs) {
    struct Case {
        std::string name;
        Quaternion bodyTurn;
        Vector3 bodyScale;
        Vector3 armAt;
        Quaternion armTurn;
        Vector3 armScale;
        Vector3 boxAt;
    };
    const std::vector<Case> cases = {
        {"plain offsets",
         Quaternion::identity(),
         {1, 1, 1},
         {0, 0, 2},
         Quaternion::identity(),
         {1, 1, 1},
         {1, 0, 0}},
        {"turned body and arm",
         Quaternion::Euler(0, 30, 0),
         {1, 1, 1},
         {0, 0, 2},
         Quaternion::Euler(0, 50, 0),
         {1, 1, 1},
         {1.5f, 0, 0}},
        {"scaled body, scaled turned arm",
         Quaternion::Euler(0, -70, 0),
         {2, 1, 2},
         {0.5f, 0, 1},
         Quaternion::Euler(0, 90, 0),
         {1.5f, 1, 1.5f},
         {1, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& body = make("Body " + c.name);
        body.transform().SetPosition({0, 5, 0});
        body.transform().SetRotation(c.bodyTurn);
        body.transform().SetLocalScale(c.bodyScale);
        Rigidbody& rb = body.AddComponent<Rigidbody>();
        rb.SetIsKinematic(true);
        GameObject& arm = make("Arm", &body.transform());
        arm.transform().SetLocalPosition(c.armAt);
        arm.transform().SetLocalRotation(c.armTurn);
        arm.transform().SetLocalScale(c.armScale);
        GameObject& tip = make("Tip", &arm.transform());
        tip.transform().SetLocalPosition(c.boxAt);
        BoxCollider& box = tip.AddComponent<BoxCollider>();
        box.SetSize({0.2f, 0.2f, 0.2f});
        // The first pass checks the pose as built, the next three check it after 90, 180 and 270
        // degrees of extra yaw.
        for (int turn = 0; turn < 4; ++turn) {
            SCOPED_TRACE("turn " + std::to_string(turn));
            step();
            const Vector3 centre = tip.transform().position();
            RaycastHit hit;
            ASSERT_TRUE(engine::Physics::Raycast(centre + Vector3{0, 10, 0}, {0, -1, 0}, hit, 20));
            EXPECT_EQ(hit.collider, &box);
            // Turns are about Y alone and the Y scales are 1, so the top face stays half of 0.2
            // above the centre.
            EXPECT_NEAR(hit.point.y, centre.y + 0.1f, 1e-3f);
            // In the third case X and Z are scaled by 2 * 1.5 = 3, so the box's half width is 0.3
            // and its yaw is 20 degrees. A point 0.35 along X is then 0.35 * cos 20 = 0.33 along
            // the box's own axis, just outside.
            for (Vector3 aside : {Vector3{0.35f, 0, 0}, Vector3{0, 0, 0.35f}, Vector3{-0.35f, 0, -0.35f}})
                EXPECT_FALSE(engine::Physics::Raycast(centre + aside + Vector3{0, 10, 0}, {0, -1, 0}, 20));
            body.transform().SetRotation(Quaternion::Euler(0, 90, 0) * body.transform().rotation());
        }
        // The next case builds its body at the same spot, so this one has to be gone before new
        // rays are cast.
        engine::Object::Destroy(&body);
        step();
    }
}

}  // namespace
}  // namespace physicstest
