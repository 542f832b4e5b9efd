/*
 * Checks that a sleeping enemy vehicle is enabled when a body tagged Player enters its range, and
 * that a second entry changes nothing. Each table row pairs a trigger type with the vehicle kind
 * it wakes. The test takes a bare enemy from EnemyTest, gives it a trigger box, lets the row add
 * both components, then steps the engine while bodies appear inside the box, leave and return. A
 * last test covers a trigger with no vehicle beside it.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/enemies/EnemyActive.h"
#include "game/enemies/carAi.h"
#include "game/enemies/carAi3.h"
#include "game/enemies/carAi4.h"
#include "game/enemies/carAiNw.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "tests/game/enemies/EnemyKit.h"

namespace {

using engine::GameObject;
using game::EnemyVehicle;
using testing_support::EnemyTest;

struct WakeRow {
    const char* name;
    EnemyVehicle& (*add)(EnemyTest&, GameObject&);  // the sleeping kind and its trigger
    // The isKinematic() value expected of the enemy's rigid body after waking; enemy() leaves it
    // unset, and the EnemyActive4 row alone expects true.
    bool makesKinematic;
};

// Both types are template arguments, so each instantiation has the same plain signature and its
// address fits WakeRow::add.
template <class Trigger, class Kind>
EnemyVehicle& sleeping(EnemyTest& test, GameObject& e) {
    e.AddComponent<Trigger>();
    return test.kind<Kind>(e, false);
}

class EnemyWake : public EnemyTest, public ::testing::WithParamInterface<WakeRow> {
  protected:
    // A body of the tag appearing at the point; it enters what holds the point at the next step.
    GameObject& body(const std::string& tag, engine::Vector3 at) {
        GameObject& b = make("Body " + tag);
        b.SetTag(tag);
        b.transform().SetPosition(at);
        b.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        b.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        return b;
    }
};

TEST_P(EnemyWake, ThePlayerEnteringTheRangeWakesItOnce) {
    const WakeRow& row = GetParam();
    GameObject& e = enemy();
    auto& range = e.AddComponent<engine::BoxCollider>();
    range.SetSize({20, 4, 20});
    range.SetIsTrigger(true);
    EnemyVehicle& k = row.add(*this, e);
    step();
    // The box reaches 10 from the origin along z, so z = 5 is inside: the entry happens, and the
    // tag alone keeps the enemy asleep.
    body("Untagged", {0, 0, 5});
    step();
    EXPECT_FALSE(k.enabled()) << "only the player wakes it";

    GameObject& player = body("Player", {0, 0, 6});
    step();
    step();
    EXPECT_TRUE(k.enabled());
    EXPECT_EQ(k.EnemyHealth, 100.0f);
    EXPECT_EQ(e.GetComponent<engine::Rigidbody>()->isKinematic(), row.makesKinematic);

    // Hit it before the second entry, so that a restart putting the health back to 100 would show.
    // A kind without this handler ignores the message.
    e.SendMessage("ChangeHealth", {}, engine::SendMessageOptions::DontRequireReceiver);
    const float health = k.EnemyHealth;
    const int shots = gunShots();
    // The step at z = 300 ends the overlap; without it the return to z = 6 would not be a new
    // entry.
    player.transform().SetPosition({0, 0, 300});
    step();
    player.transform().SetPosition({0, 0, 6});
    step();
    step();
    EXPECT_EQ(k.EnemyHealth, health) << "a second entry does not start it over";
    EXPECT_EQ(gunShots(), shots);
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, EnemyWake,
    ::testing::Values(WakeRow{"EnemyActive1", &sleeping<game::EnemyActive1, game::carAi3>, false},
                      WakeRow{"EnemyActive2", &sleeping<game::EnemyActive2, game::carAi>, false},
                      WakeRow{"EnemyActive3", &sleeping<game::EnemyActive3, game::carAi4>, false},
                      WakeRow{"EnemyActive4", &sleeping<game::EnemyActive4, game::carAiNw>, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTest, ATriggerWithoutItsEnemyEndsTheEntryWithOneErrorLine) {
    GameObject& e = make("Lonely");
    auto& range = e.AddComponent<engine::BoxCollider>();
    range.SetIsTrigger(true);
    range.SetSize({4, 4, 4});
    e.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    // This trigger is the one that makes the body kinematic in the table above, so a body left as
    // it was shows how far the handler got.
    e.AddComponent<game::EnemyActive4>();
    step();
    GameObject& player = make("Player body");
    player.SetTag("Player");
    player.AddComponent<engine::SphereCollider>();
    player.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    step();
    step();
    EXPECT_EQ(errorLines().size(), 1u);
    EXPECT_FALSE(e.GetComponent<engine::Rigidbody>()->isKinematic()) << "the handler stopped before it";
}

}  // namespace
