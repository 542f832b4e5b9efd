#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "tests/platform/physics/PhysicsComponentScene.h"

namespace physicstest {
namespace {

// Flies a dynamic body by MovePosition, a fixed distance along +z every fixed step.
class Dart : public engine::Behaviour {
  public:
    float perStep = 1.0f;
    void FixedUpdate() override {
        Rigidbody& body = *GetComponent<Rigidbody>();
        body.MovePosition(body.position() + Vector3{0, 0, perStep});
    }
};

using SweptMove = PhysicsScene;

// A move longer than the body and the wall together must not carry it through: whatever the phase
// of its steps against the wall, it meets the wall and the contact is reported.
TEST_F(SweptMove, AFastDynamicMoveMeetsAThinWallInsteadOfPassingIt) {
    for (float start : {0.0f, 0.13f, 0.37f, 0.61f, 0.89f}) {
        SCOPED_TRACE(start);
        engine_.reset();  // one engine at a time
        engine_ = testing_support::startEngine();
        GameObject& wall = box("Wall", {0, 0, 10}, {4, 4, 0.1f});
        wall.AddComponent<ContactLog>();
        GameObject& dart = ball("Dart", {0, 0, start}, 0.1f);
        dynamic(dart, 0.05f).SetUseGravity(false);
        dart.AddComponent<Dart>().perStep = 1.2f;
        dart.AddComponent<ContactLog>();
        runFor(0.3);
        EXPECT_EQ(linesFrom("Dart CollisionEnter"), std::vector<std::string>{"Dart CollisionEnter Wall"});
        const auto& contact = dart.GetComponent<ContactLog>()->lastCollision;
        ASSERT_FALSE(contact.contacts.empty());
        EXPECT_NEAR(contact.contacts[0].point.z, 9.95f, 0.05f);
        EXPECT_NEAR(contact.contacts[0].normal.z, -1.0f, 1e-3f);
        EXPECT_NEAR(contact.relativeVelocity.magnitude(), 1.2f / 0.02f, 0.5f)
            << "it meets the wall at the speed of its moves, not at rest";
    }
}

// Only what lies ahead holds a move: leaving a surface it touches, or a body made of several colliders
// off its origin, behaves as the move says.
TEST_F(SweptMove, ItLeavesWhatItTouchesAndSweepsEveryColliderOfTheBody) {
    box("Wall", {0, 0, 10}, {4, 4, 0.1f});
    GameObject& resting = ball("Resting", {0, 0, 9.85f}, 0.1f);
    dynamic(resting, 0.05f).SetUseGravity(false);
    resting.AddComponent<Dart>().perStep = -1.2f;
    GameObject& pair = make("Pair");
    pair.transform().SetPosition({0, 1, 0.3f});
    dynamic(pair, 0.05f).SetUseGravity(false);
    for (float x : {-0.5f, 0.5f}) {
        GameObject& part = ball("Part", {x, 1, 0.5f}, 0.1f);
        part.transform().SetParent(&pair.transform());
    }
    pair.AddComponent<Dart>().perStep = 1.2f;
    pair.AddComponent<ContactLog>();
    step();
    EXPECT_NEAR(resting.transform().position().z, 9.85f - 1.2f, 1e-3f);
    runFor(0.3);
    EXPECT_EQ(linesFrom("Pair CollisionEnter"),
              (std::vector<std::string>{"Pair CollisionEnter Wall", "Pair CollisionEnter Wall"}))
        << "each of its colliders meets the wall";
    EXPECT_LT(pair.transform().position().z, 9.95f);
}

}  // namespace
}  // namespace physicstest
