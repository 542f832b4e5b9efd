// The physics visits only objects that changed since the last step: these pin that every kind of change
// still reaches the bodies, and that a listener coming or going on something at rest is heard right.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "support/TestEngine.h"
#include "tests/platform/physics/PhysicsComponentScene.h"

namespace physicstest {
namespace {

using engine::Object;
using engine::Physics;
using Lines = std::vector<std::string>;

class ChangedObjects : public PhysicsScene {};

// A static pillar, changed in some way after it joined: rays down at its old and new places find it only
// where it now is (and not at all on the layer rays ignore).
struct PillarCase {
    std::string name;
    std::function<void(GameObject& pillar, GameObject& holder, GameObject& other)> change;
    Vector3 nowAt;
    bool onIgnoredLayer;
};

TEST_F(ChangedObjects, StaticCollidersFollowEveryChangeThatMovesThemOrTheirLayer) {
    const std::vector<PillarCase> cases = {
        {"moved itself",
         [](GameObject& p, GameObject&, GameObject&) {
             p.transform().SetPosition({6, 0, 0});
         },
         {6, 0, 0},
         false},
        {"its holder moved",
         [](GameObject&, GameObject& h, GameObject&) {
             h.transform().SetPosition({0, 0, 6});
         },
         {3, 0, 6},
         false},
        {"its holder turned",
         [](GameObject&, GameObject& h, GameObject&) {
             h.transform().SetRotation(
                 engine::Quaternion::Euler(0, 90, 0));  // its child at x = 3 goes to z = -3
         },
         {0, 0, -3},
         false},
        {"moved under another holder, its local place kept",
         [](GameObject& p, GameObject&, GameObject& o) { p.transform().SetParent(&o.transform(), false); },
         {-7, 0, 0},
         false},
        {"its holder moved under another one, keeping local places",
         [](GameObject&, GameObject& h, GameObject& o) { h.transform().SetParent(&o.transform(), false); },
         {-7, 0, 0},
         false},
        {"put on the layer rays ignore",
         [](GameObject& p, GameObject&, GameObject&) { p.layer = 2; },
         {3, 0, 0},
         true},
        {"put on that layer and back",
         [](GameObject& p, GameObject&, GameObject&) { p.layer = 2, p.layer = 0; },
         {3, 0, 0},
         false},
    };
    for (const PillarCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& holder = make("Holder");
        GameObject& other = make("Other");
        other.transform().SetPosition({-10, 0, 0});
        GameObject& pillar = box("Pillar", {3, 0, 0}, {1, 4, 1});
        pillar.transform().SetParent(&holder.transform());
        step();
        c.change(pillar, holder, other);
        step();
        RaycastHit hit;
        const bool found = Physics::Raycast(c.nowAt + Vector3{0, 5, 0}, {0, -1, 0}, hit, 10);
        EXPECT_EQ(found && hit.collider == pillar.GetComponent<BoxCollider>(), !c.onIgnoredLayer);
        if (c.nowAt != Vector3{3, 0, 0}) {
            EXPECT_FALSE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, 10)) << "moved off";
        }
        Object::Destroy(&holder);
        Object::Destroy(&other);
        Object::Destroy(&pillar);
        step();
    }
}

// A crate asleep on the ground, heard by nobody, then given a listener on one side: it hears the contact go
// on (no enter: it began long ago) and end when the crate is lifted off. A listener that goes again leaves
// the contact silent, and one added after that hears it go on once more.
TEST_F(ChangedObjects, AListenerAddedToAContactAtRestHearsItGoOnAndEnd) {
    for (const bool onCrate : {true, false}) {
        SCOPED_TRACE(onCrate ? "listener on the crate" : "listener on the ground");
        const std::size_t linesBefore = debugLines().size();
        const auto newLines = [&] { return Lines(debugLines().begin() + linesBefore, debugLines().end()); };
        GameObject& floor = ground();
        GameObject& crate = box("Crate", {0, 0.5f, 0});
        Rigidbody& rb = dynamic(crate);
        runFor(0.2);
        rb.Sleep();
        runFor(0.2);
        ASSERT_TRUE(rb.IsSleeping());
        const std::string other = onCrate ? "Ground" : "Crate";
        ContactLog& first = (onCrate ? crate : floor).AddComponent<ContactLog>();
        runFor(0.1);
        EXPECT_EQ(first.stays[other], 5);
        EXPECT_TRUE(newLines().empty()) << "no enter for a contact that began unheard";
        Object::Destroy(&first);
        runFor(0.1);
        ContactLog& second = (onCrate ? crate : floor).AddComponent<ContactLog>();
        runFor(0.1);
        EXPECT_EQ(second.stays[other], 5);
        EXPECT_TRUE(rb.IsSleeping());
        rb.SetPosition({0, 5, 0});
        runFor(0.1);
        const std::string self = onCrate ? "Crate" : "Ground";
        EXPECT_EQ(newLines(), (Lines{self + " CollisionExit " + other}));
        EXPECT_TRUE(errorLines().empty());
        Object::Destroy(&floor);
        Object::Destroy(&crate);
        step();
    }
}

// A crate asleep on the ground whose transform hangs below a rigidbody that moves: each write of the
// parent moves the crate's transform, and the crate goes back to where its own body rests.
TEST_F(ChangedObjects, ARigidbodyAsleepUnderAMovingOneKeepsItsOwnPlace) {
    ground();
    GameObject& cart = box("Cart", {0, 0.5f, 0});
    Rigidbody& cartBody = dynamic(cart);
    GameObject& crate = box("Crate", {5, 0.5f, 0});
    crate.transform().SetParent(&cart.transform());
    Rigidbody& crateBody = dynamic(crate);
    runFor(0.2);
    crateBody.Sleep();
    cartBody.SetVelocity({2, 0, 0});
    for (int i = 0; i < 5; ++i) {
        step();
        EXPECT_TRUE(crateBody.IsSleeping());
        EXPECT_TRUE(Near(crate.transform().position(), {5, 0.5f, 0}, 0.01f));
    }
    EXPECT_GT(cart.transform().position().x, 0.1f);
}

}  // namespace
}  // namespace physicstest
