#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "support/TestEngine.h"
#include "tests/platform/physics/PhysicsComponentScene.h"

namespace physicstest {
namespace {

using Lines = std::vector<std::string>;

class ContactCallbacks : public PhysicsScene {
  protected:
    // A static trigger box of the given size.
    GameObject& zone(const std::string& name, Vector3 position, Vector3 size) {
        GameObject& z = box(name, position, size);
        z.GetComponent<BoxCollider>()->SetIsTrigger(true);
        return z;
    }
};

TEST_F(ContactCallbacks, TriggerEnterStayAndExitReachBothObjects) {
    GameObject& volume = zone("Zone", {0, 5, 0}, {4, 2, 4});
    ContactLog& zoneLog = volume.AddComponent<ContactLog>();
    zoneLog.SetEnabled(false);  // contacts still reach a disabled behaviour, so it can switch itself on
    GameObject& ball = this->ball("Ball", {0, 8, 0});
    dynamic(ball);
    ContactLog& ballLog = ball.AddComponent<ContactLog>();
    runFor(2.0);
    EXPECT_EQ(linesFrom(""), (Lines{"Zone TriggerEnter Ball", "Ball TriggerEnter Zone",
                                    "Zone TriggerExit Ball", "Ball TriggerExit Zone"}));
    EXPECT_GT(zoneLog.stays["Ball"], 0);
    EXPECT_EQ(zoneLog.stays["Ball"], ballLog.stays["Zone"]);
}

TEST_F(ContactCallbacks, CallbacksAlsoReachTheRigidbodysObject) {
    zone("Zone", {0, 5, 0}, {4, 2, 4});
    GameObject& ship = make("Ship");
    ship.transform().SetPosition({0, 8, 0});
    dynamic(ship);
    ship.AddComponent<ContactLog>();
    GameObject& hull = ball("Hull", {0, 8, 0});
    hull.transform().SetParent(&ship.transform());
    hull.AddComponent<ContactLog>();
    runFor(0.6);
    EXPECT_EQ(linesFrom(""), (Lines{"Hull TriggerEnter Zone", "Ship TriggerEnter Zone"}));
}

TEST_F(ContactCallbacks, CollisionEnterReportsTheOtherSideNormalsAndRelativeSpeed) {
    GameObject& floor = ground();
    ContactLog& groundLog = floor.AddComponent<ContactLog>();
    GameObject& ball = this->ball("Ball", {0, 2.5f, 0});  // its bottom 2 m above the ground
    Rigidbody& rb = dynamic(ball);
    ContactLog& ballLog = ball.AddComponent<ContactLog>();
    runFor(1.5);
    EXPECT_EQ(linesFrom(""), (Lines{"Ground CollisionEnter Ball", "Ball CollisionEnter Ground"}));
    const float impact = std::sqrt(2 * 9.81f * 2);

    const Collision& seenByBall = ballLog.lastCollision;
    EXPECT_EQ(seenByBall.collider, floor.GetComponent<BoxCollider>());
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_EQ(seenByBall.gameObject, &floor);
    EXPECT_EQ(seenByBall.transform, &floor.transform());
    ASSERT_GT(seenByBall.contactCount(), 0);
    EXPECT_TRUE(Near(seenByBall.GetContact(0).normal, {0, 1, 0}, 1e-3f));
    EXPECT_NEAR(seenByBall.GetContact(0).point.y, 0.0f, 0.1f);
    EXPECT_NEAR(seenByBall.relativeVelocity.y, impact, 0.35f);

    const Collision& seenByGround = groundLog.lastCollision;
    EXPECT_EQ(seenByGround.collider, ball.GetComponent<SphereCollider>());
    EXPECT_EQ(seenByGround.rigidbody, &rb);
    EXPECT_EQ(seenByGround.gameObject, &ball);
    ASSERT_GT(seenByGround.contactCount(), 0);
    EXPECT_TRUE(Near(seenByGround.GetContact(0).normal, {0, -1, 0}, 1e-3f));
    EXPECT_NEAR(seenByGround.relativeVelocity.y, -impact, 0.35f);
    EXPECT_THROW(seenByGround.GetContact(seenByGround.contactCount()), std::out_of_range);
    EXPECT_GT(ballLog.stays["Ground"], 10);

    // Lifting it ends the contact on both sides.
    rb.SetPosition({0, 10, 0});
    step();
    EXPECT_EQ(linesFrom("Ground CollisionExit"), Lines{"Ground CollisionExit Ball"});
    EXPECT_EQ(linesFrom("Ball CollisionExit"), Lines{"Ball CollisionExit Ground"});
}

// A ball resting on the ground inside a trigger zone, then taken away mid-contact in each of the ways a game
// can take an object away. The other sides hear an exit; the leaving side hears nothing more.
TEST_F(ContactCallbacks, TakingAnObjectAwayMidContactEndsItsContacts) {
    const std::vector<std::pair<const char*, std::function<void(GameObject&)>>> ways = {
        {"deactivated", [](GameObject& o) { o.SetActive(false); }},
        {"destroyed", [](GameObject& o) { engine::Object::Destroy(&o); }},
        {"parent destroyed",
         [](GameObject& o) { engine::Object::Destroy(&o.transform().parent()->gameObject()); }},
        {"collider disabled", [](GameObject& o) { o.GetComponent<SphereCollider>()->SetEnabled(false); }},
    };
    for (const auto& [name, takeAway] : ways) {
        SCOPED_TRACE(name);
        engine_.reset();
        engine_ = testing_support::startEngine();
        ground().AddComponent<ContactLog>();
        zone("Zone", {0, 0.5f, 0}, {3, 3, 3}).AddComponent<ContactLog>();
        GameObject& holder = make("Holder");
        GameObject& ball = this->ball("Ball", {0, 0.5f, 0});
        ball.transform().SetParent(&holder.transform());
        dynamic(ball);
        ball.AddComponent<ContactLog>();
        runFor(0.5);
        ASSERT_EQ(linesFrom("Ground"), Lines{"Ground CollisionEnter Ball"});
        ASSERT_EQ(linesFrom("Zone"), Lines{"Zone TriggerEnter Ball"});
        const std::size_t before = debugLines().size();
        takeAway(ball);
        runFor(0.2);
        const Lines after(debugLines().begin() + static_cast<long>(before), debugLines().end());
        EXPECT_EQ(after, (Lines{"Ground CollisionExit Ball", "Zone TriggerExit Ball"}));
        EXPECT_TRUE(errorLines().empty());
    }
}

TEST_F(ContactCallbacks, ASceneSwitchEndsContactsSilently) {
    ground().AddComponent<ContactLog>();
    GameObject& ball = this->ball("Ball", {0, 0.5f, 0});
    dynamic(ball);
    ball.AddComponent<ContactLog>();
    runFor(0.5);
    ASSERT_EQ(linesFrom("").size(), 2u);
    engine().unloadScene(engine().activeSceneHandle());
    step();
    EXPECT_EQ(linesFrom("").size(), 2u);
    EXPECT_TRUE(errorLines().empty());
    // Afterwards contacts end with callbacks again.
    ground().AddComponent<ContactLog>();
    GameObject& next = this->ball("Next", {0, 0.5f, 0});
    dynamic(next);
    runFor(0.3);
    next.SetActive(false);
    EXPECT_EQ(linesFrom("Ground"), (Lines{"Ground CollisionEnter Ball", "Ground CollisionEnter Next",
                                          "Ground CollisionExit Next"}));
}

// Fires once: the first entry switches off its own collider and stops what entered.
class OneShotGate : public engine::Behaviour {
  public:
    void OnTriggerEnter(Collider& other) override {
        engine::Debug::Log("gate opened by " + other.gameObject().name);
        GetComponent<BoxCollider>()->SetEnabled(false);
        other.attachedRigidbody()->SetIsKinematic(true);
    }
};

TEST_F(ContactCallbacks, ChangesMadeFromACallbackApplyAfterIt) {
    zone("Gate", {0, 5, 0}, {4, 2, 4}).AddComponent<OneShotGate>();
    GameObject& ball = this->ball("Ball", {0, 7, 0});
    dynamic(ball);
    ball.AddComponent<ContactLog>();
    runFor(1.0);
    // The gate spoke first and closed before the ball heard of it: the ball hears neither enter nor exit.
    EXPECT_EQ(linesFrom(""), Lines{"gate opened by Ball"});
    const float held = ball.transform().position().y;
    EXPECT_LT(held, 6.5f);
    runFor(0.5);
    EXPECT_EQ(ball.transform().position().y, held);
}

TEST_F(ContactCallbacks, ATriggerOnARigidbodyRidesWithItAndLeavesItSolid) {
    ground();
    box("Pickup", {2, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    GameObject& sub = box("Sub", {0, 3, 0});
    dynamic(sub);
    sub.AddComponent<ContactLog>();
    GameObject& scoop = ball("Scoop", {0, 3, 0}, 2.0f);
    scoop.transform().SetParent(&sub.transform());
    scoop.GetComponent<SphereCollider>()->SetIsTrigger(true);
    runFor(2.0);
    EXPECT_NEAR(sub.transform().position().y, 0.5f, 0.03f);  // landed on its solid box
    EXPECT_EQ(linesFrom("Sub TriggerEnter"), (Lines{"Sub TriggerEnter Ground", "Sub TriggerEnter Pickup"}));
    EXPECT_EQ(linesFrom("Sub CollisionEnter"), Lines{"Sub CollisionEnter Ground"});
}

TEST_F(ContactCallbacks, IgnoredPairsNeitherCollideNorReport) {
    GameObject& floor = ground();
    floor.AddComponent<ContactLog>();
    GameObject& ghost = ball("Ghost", {-2, 1, 0});
    dynamic(ghost);
    GameObject& layered = ball("Layered", {2, 1, 0});
    layered.layer = 9;
    dynamic(layered);
    GameObject& solid = ball("Solid", {0, 1, 0});
    dynamic(solid);
    engine::Physics::IgnoreCollision(*ghost.GetComponent<SphereCollider>(),
                                     *floor.GetComponent<BoxCollider>());
    engine::Physics::IgnoreLayerCollision(9, 0);
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*floor.GetComponent<BoxCollider>(),
                                                    *ghost.GetComponent<SphereCollider>()));
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(0, 9));
    runFor(1.0);
    EXPECT_LT(ghost.transform().position().y, -2.0f);
    EXPECT_LT(layered.transform().position().y, -2.0f);
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.03f);
    EXPECT_EQ(linesFrom(""), Lines{"Ground CollisionEnter Solid"});
    EXPECT_THROW(engine::Physics::IgnoreLayerCollision(32, 0), std::invalid_argument);
}

// Stays are only sent to behaviours that listen for them: one that does keeps hearing every step, next to
// behaviours that leave them alone.
class Quiet : public engine::Behaviour {};

TEST_F(ContactCallbacks, StaysKeepReachingTheBehavioursThatListenForThem) {
    ground();
    GameObject& zone = this->zone("Zone", {0, 1, 0}, {4, 2, 4});
    zone.AddComponent<Quiet>();
    ContactLog& zoneLog = zone.AddComponent<ContactLog>();
    GameObject& crate = box("Crate", {0, 0.5f, 0});
    crate.AddComponent<Quiet>();
    dynamic(crate);
    ContactLog& crateLog = crate.AddComponent<ContactLog>();
    runFor(1.0);
    EXPECT_GE(zoneLog.stays["Crate"], 48);
    EXPECT_GE(crateLog.stays["Zone"], 48);
    EXPECT_GE(crateLog.stays["Ground"], 45);  // the collision stays as well
}

// Puts a stay listener on the ground from inside its own first stay.
class Recruiter : public engine::Behaviour {
  public:
    engine::Ref<ContactLog> recruited;
    void OnCollisionStay(const Collision& c) override {
        if (recruited.get() == nullptr) recruited = &c.collider->gameObject().AddComponent<ContactLog>();
    }
};

// A collider with no one hearing its stays is passed over for the rest of a step, until a callback runs: a
// listener added by that callback hears the very next stay of the same step.
TEST_F(ContactCallbacks, AListenerAddedDuringAStepHearsTheStaysLeftInIt) {
    ground();  // made first: its pairs come before the crates' in every step
    GameObject& first = box("First", {-2, 0.5f, 0});
    dynamic(first);
    Recruiter& recruiter = first.AddComponent<Recruiter>();
    GameObject& second = box("Second", {2, 0.5f, 0});
    dynamic(second);
    for (int i = 0; i < 10 && recruiter.recruited.get() == nullptr; ++i) step(0.02f);
    ContactLog* groundLog = recruiter.recruited.get();
    ASSERT_NE(groundLog, nullptr);
    EXPECT_EQ(groundLog->stays["First"], 0);  // it came while that stay was being told
    EXPECT_EQ(groundLog->stays["Second"], 1);
    step(0.02f);
    EXPECT_EQ(groundLog->stays["First"], 1);
    EXPECT_EQ(groundLog->stays["Second"], 2);
}

}  // namespace
}  // namespace physicstest
