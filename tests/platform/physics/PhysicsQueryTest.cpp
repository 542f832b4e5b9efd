/*
 * Exercises the component-level physics queries (rays, linecasts, overlap spheres, sphere casts)
 * on GameObjects that carry colliders. The tests build objects through the PhysicsScene fixture,
 * query at once or after step(), and compare colliders by pointer or by object name. Timing is
 * part of what is checked: enabling, disabling and SetActive show in the very next query, while
 * later layer changes and destruction wait for step(), and moves for step() or SyncTransforms().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsComponentScene.h"

namespace physicstest {
namespace {

using engine::Physics;
using engine::QueryTriggerInteraction;
using ComponentQueries = PhysicsScene;

// Keeps the order of the hits, so comparing with a list checks the near-to-far order as well as
// the set. A hit without a collider must not get here, since the pointer is dereferenced.
std::vector<std::string> names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit& h : hits) out.push_back(h.collider->gameObject().name);
    return out;
}

std::vector<std::string> names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (const Collider* c : colliders) out.push_back(c->gameObject().name);
    return out;
}

TEST_F(ComponentQueries, RaycastReportsTheHitAndTheTransformOfItsBody) {
    // The box is 1 m thick around z = 10, so its front face lies at 10 - 0.5 = 9.5, whatever the
    // length of the direction.
    GameObject& wall = box("Wall", {0, 0, 10}, {4, 4, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));  // the direction need not be unit length
    EXPECT_TRUE(Near(hit.point, {0, 0, 9.5f}, 1e-4f));
    EXPECT_TRUE(Near(hit.normal, {0, 0, -1}, 1e-5f));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    EXPECT_EQ(hit.collider, wall.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, &wall.transform());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 9.0f));
    EXPECT_EQ(hit.collider, nullptr);  // reset on a miss
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));

    // A collider on a child of a rigidbody reports the rigidbody and its transform.
    GameObject& crate = make("Crate");
    crate.transform().SetPosition({5, 0, 10});
    Rigidbody& body = dynamic(crate);
    body.SetIsKinematic(true);
    // No step() runs between the reparenting and the ray, so the collider must know its new body
    // at once. The 8.5 below is the panel's centre at z = 9 less half of its 1 m depth.
    GameObject& panel = box("Panel", {5, 0, 9});
    panel.transform().SetParent(&crate.transform());
    ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, panel.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_EQ(hit.transform, &crate.transform());
    EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
}

TEST_F(ComponentQueries, LayerMasksChooseWhatIsHitAndTheDefaultSkipsIgnoreRaycast) {
    box("Hidden", {2, 0, 0}).layer = 2;  // "Ignore Raycast"
    box("Eight", {4, 0, 0}).layer = 8;
    box("Plain", {6, 0, 0});
    struct Case {
        int mask;
        const char* first;
    };
    // The nearest box whose layer bit is set wins. In the last row Hidden is out as well, because
    // the default mask already lacks layer 2, which leaves Plain at x = 6.
    const Case cases[] = {
        {Physics::DefaultRaycastLayers, "Eight"},
        {Physics::AllLayers, "Hidden"},
        {1 << 8, "Eight"},
        {1 << 0, "Plain"},
        {Physics::DefaultRaycastLayers & ~(1 << 8), "Plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, c.mask));
        EXPECT_EQ(hit.collider->gameObject().name, c.first);
    }
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100, 1 << 5));
    // A layer changed later applies from the next step.
    GameObject::Find("Hidden")->layer = 0;
    step();
    EXPECT_EQ(names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0})),
              (std::vector<std::string>{"Hidden", "Eight", "Plain"}));
}

TEST_F(ComponentQueries, ARayStartingInsideAColliderDoesNotReportIt) {
    box("Launcher", {0, 0, 0}, {2, 2, 2});
    GameObject& torpedo = ball("Torpedo", {0, 0, 1});
    dynamic(torpedo).SetUseGravity(false);
    box("Target", {0, 0, 5});
    step();
    // From inside both the launcher and the torpedo: only the target is found.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0.8f}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Target");
    EXPECT_NEAR(hit.distance, 4.5f - 0.8f, 1e-4f);
    EXPECT_EQ(names(Physics::RaycastAll({0, 0, 0.8f}, {0, 0, 1})), std::vector<std::string>{"Target"});
    // From behind, the same colliders are hit.
    EXPECT_EQ(names(Physics::RaycastAll({0, 0, -5}, {0, 0, 1})),
              (std::vector<std::string>{"Launcher", "Torpedo", "Target"}));
}

TEST_F(ComponentQueries, TriggersAreOnlyFoundWhenAsked) {
    box("Zone", {0, 0, 3}).GetComponent<BoxCollider>()->SetIsTrigger(true);
    box("Rock", {0, 0, 6});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Rock");
    // The trigger setting is the last argument, so distance and mask have to be spelled out. Zone
    // at z = 3 then comes before Rock at z = 6.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, Physics::AllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->gameObject().name, "Zone");
    // The sphere covers z = 2.5 to 6.5 and reaches 1 m into both boxes, so only the trigger
    // setting keeps Zone out.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 4.5f}, 2)), (std::vector<std::string>{"Rock"}));
    EXPECT_EQ(
        names(Physics::OverlapSphere({0, 0, 4.5f}, 2, Physics::AllLayers, QueryTriggerInteraction::Collide)),
        (std::vector<std::string>{"Zone", "Rock"}));
}

TEST_F(ComponentQueries, LinecastAndOverlapSphere) {
    box("A", {2, 0, 0});
    box("B", {4, 0, 0});
    box("C", {6, 0, 0});
    RaycastHit hit;
    // A spans x = 1.5 to 2.5: the line to 3 crosses it, the one to 1.4 ends 0.1 m short.
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {3, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "A");
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {1.4f, 0, 0}));
    EXPECT_TRUE(Physics::Linecast({8, 0, 0}, {5, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "C");
    EXPECT_EQ(names(Physics::OverlapSphere({4, 0, 0}, 0.6f)), std::vector<std::string>{"B"});
    // A radius of 1.6 covers x = 2.4 to 5.6, just past A's face at 2.5 and C's at 5.5.
    EXPECT_EQ(names(Physics::OverlapSphere({4, 0, 0}, 1.6f)), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(names(Physics::OverlapSphere({4, 0, 0}, 1.6f, 1 << 3)), std::vector<std::string>{});
    EXPECT_TRUE(Physics::OverlapSphere({4, 0, 0}, -1).empty());
}

TEST_F(ComponentQueries, OnlyActiveCollidersAreFound) {
    GameObject& wall = box("Wall", {0, 0, 5});
    BoxCollider& collider = *wall.GetComponent<BoxCollider>();
    collider.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    collider.SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    wall.SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    wall.SetActive(true);
    engine::Object::Destroy(&wall);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));  // destruction happens at the end of the frame
    step();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(ComponentQueries, TransformMovesReachQueriesAtTheNextStepOrOnSync) {
    GameObject& wall = box("Wall", {0, 0, 5});
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    wall.transform().SetPosition({0, 0, -5});
    // The transform is already at z = -5, yet the ray still meets the wall at z = 5, because the
    // move has not been handed to the physics side.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
    wall.transform().SetPosition({0, 0, 5});
    step();
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(ComponentQueries, CapsuleAndSphereShapesFollowTheirSettings) {
    GameObject& pipe = make("Pipe");
    auto& capsule = pipe.AddComponent<engine::CapsuleCollider>();
    capsule.SetDirection(engine::CapsuleDirection::X);  // 4 m long along x, 0.5 m radius
    capsule.SetHeight(4);
    capsule.SetCenter({0, 0, 2});
    // The height includes the caps, so the capsule ends at x = 2. At x = 1.8 the ray is 0.3 m past
    // the cap's centre at 1.5 and still hits; 2.2 is beyond the tip, and z = 2.7 is 0.7 m off the
    // axis.
    EXPECT_TRUE(Physics::Raycast({1.8f, 5, 2}, {0, -1, 0}));
    EXPECT_FALSE(Physics::Raycast({2.2f, 5, 2}, {0, -1, 0}));
    EXPECT_FALSE(Physics::Raycast({0, 5, 2.7f}, {0, -1, 0}));
    capsule.SetDirection(engine::CapsuleDirection::Z);
    // Turned along z, the capsule runs from z = 0 to 4 around its centre at 2, so 3.8 meets the
    // far cap while x = 1.0 lies outside the radius.
    EXPECT_TRUE(Physics::Raycast({0, 5, 3.8f}, {0, -1, 0}));
    EXPECT_FALSE(Physics::Raycast({1.0f, 5, 2}, {0, -1, 0}));

    GameObject& orb = ball("Orb", {10, 0, 0});
    orb.transform().SetLocalScale({1, 3, 1});  // the largest axis scales the radius
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({20, 0, 0}, {-1, 0, 0}, hit));
    // The radius is 0.5 * 3 = 1.5 although the ray runs along x, where the scale is 1, so the
    // surface is at 10 + 1.5.
    EXPECT_NEAR(hit.point.x, 11.5f, 1e-3f);
}

TEST_F(ComponentQueries, SphereCastReportsTheColliderItWouldRunInto) {
    GameObject& wall = box("Wall", {0, 0, 10}, {4, 4, 1});
    box("Post", {3, 0, 5}, {1, 4, 1});  // 2.5 m off the centre line: only a wide sphere meets it
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 3}, hit));
    EXPECT_EQ(hit.collider, wall.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.transform, &wall.transform());
    // The distance is the travel of the sphere's centre, 9.5 - 0.5, while the point lies on the
    // wall's face. The maximum distance limits the same travel, which is why 8.9 misses further
    // down.
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_TRUE(Near(hit.point, {0, 0, 9.5f}, 1e-4f));
    EXPECT_TRUE(Near(hit.normal, {0, 0, -1}, 1e-5f));

    // The post's side is at x = 2.5, so a radius of 2.6 catches it by 0.1 m, well before the
    // sphere would get to the wall.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 2.6f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Post");

    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 8.9f));
    EXPECT_EQ(hit.collider, nullptr);  // reset on a miss
}

}  // namespace
}  // namespace physicstest
