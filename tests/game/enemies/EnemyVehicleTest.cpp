/*
 * Drives the enemy vehicle scripts frame by frame in a test scene and checks how they take damage,
 * chase, face and fire. The kinds share the EnemyVehicle base, so a table row names its kind
 * through an Adder and one test body serves the whole table; what differs between kinds sits in
 * the row's numbers and flags. The player's form comes from static flags in ShootScript, and
 * firing also depends on static flags for the watch zones and the end of the game, so a test sets
 * these before it advances time. Results are read from the scene, the log and the saved kill
 * count.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/core/GameControllerMain.h"
#include "game/enemies/carAi.h"
#include "game/enemies/carAi1.h"
#include "game/enemies/carAi2.h"
#include "game/enemies/carAi3.h"
#include "game/enemies/carAi4.h"
#include "game/enemies/carAiNew.h"
#include "game/enemies/carAiNw.h"
#include "game/enemies/gangstermanger.h"
#include "game/forms/ShootScript.h"
#include "game/shared/Hits.h"
#include "game/shared/PrefKeys.h"
#include "platform/math/Color.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/enemies/EnemyKit.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::EnemyVehicle;
using game::HealthRoute;
using game::ShootScript;
using testing_support::EnemyTest;

using Adder = EnemyVehicle& (*)(EnemyTest&, GameObject&, bool);
// Turns a kind into a plain function pointer: add<game::carAi> has the type Adder, so rows of
// different kinds fit in one table. It returns the base type, which limits the shared tests to
// what EnemyVehicle exposes.
template <class Kind>
EnemyVehicle& add(EnemyTest& test, GameObject& e, bool awake) {
    return test.kind<Kind>(e, awake);
}

// The count is kept in the preferences and not in the enemy, so it outlives a removed enemy. The
// checks against it assume that the test began at zero.
int kills() { return engine::PlayerPrefs::GetInt(game::PrefKeys::EnemiesCount); }

// Sets all three flags together, so that none from an earlier call stays up beside the new one.
// They are static and so apply to the whole scene, not to one enemy.
void setForms(bool car, bool robo, bool jetForm) {
    ShootScript::iscaractive = car;
    ShootScript::isrobo = robo;
    ShootScript::isJetactive = jetForm;
}

// ---------------------------------------------------------------------------------------------
// Hits and death, one row per kind that takes hits.

struct DeathRow {
    const char* name;
    Adder add;
    std::optional<HealthRoute> route;  // how the player's shots reach it; none: called directly
    // Counted from 1 at a health of 100. A hit looks at the health before taking its damage off,
    // so the kill comes one hit after the health has run out: 50 hits of 2 leave 0, and hit 51
    // kills.
    int killingHit;
    const char* killingLine;  // the log line of the killing hit
    bool darkens, darkensGlow, stopsRotor, falls;
    // The digits are seconds after the killing hit. The test looks slightly later, at 1.6 s and
    // 2.3 s, so that the frame in which the change happens is past.
    bool hiddenAt1_5, removedAt2_2;
};

class EnemyDeath : public EnemyTest, public ::testing::WithParamInterface<DeathRow> {};

// Stops one hit short of the kill, then checks the kill, three further hits and the clean-up over
// time. The further hits come without a frame in between, while the dead object still exists.
TEST_P(EnemyDeath, TheKillingHitCountsOnceAndLaterHitsOnlyLog) {
    const DeathRow& row = GetParam();
    GameObject& e = enemy();
    EnemyVehicle& k = row.add(*this, e, true);
    // Child 0 carries the painted mesh and child 1 the rotor animation. Both colours start white,
    // so black afterwards shows that the death changed them.
    auto& paint = e.transform().GetChild(0)->GetComponent<engine::MeshRenderer>()->material();
    paint.color = engine::Color::white();
    paint.emission = engine::Color::white();
    step();
    ASSERT_EQ(k.EnemyHealth, 100.0f);
    const auto hit = [&] {
        // Going through the route also checks that the kind answers to that way of being hit. A
        // row without one sends the message by name instead.
        if (row.route)
            game::Hits::ChangeHealth(*row.route, e);
        else
            e.SendMessage("ChangeHealth");
    };
    for (int i = 1; i < row.killingHit; ++i) hit();
    EXPECT_FALSE(k.IsDead) << "the hit that brings it to 1 or below does not kill";
    EXPECT_EQ(kills(), 0);
    hit();
    EXPECT_TRUE(k.IsDead);
    EXPECT_EQ(kills(), 1);
    // The line shows the health before the damage comes off, so this text first appears with the
    // killing hit. For carAi1 the logged values run 100, 70, 40, 10, -20.
    EXPECT_EQ(lineCount(row.killingLine), 1);
    EXPECT_EQ(lineCount("Die1"), 1);
    const auto* marker = e.GetComponent<engine::MinimapItem>();
    EXPECT_EQ(marker->size, 0.0f);
    EXPECT_EQ(marker->offScreenSize, 0.0f);
    EXPECT_FALSE(marker->visible);
    // Comparing two bools checks both directions: a kind whose flag is false must have kept its
    // colour.
    EXPECT_EQ(paint.color == engine::Color::black(), row.darkens);
    EXPECT_EQ(paint.emission == engine::Color::black(), row.darkensGlow);
    EXPECT_EQ(e.transform().GetChild(1)->GetComponent<engine::Animation>()->enabled(), !row.stopsRotor);
    EXPECT_EQ(e.GetComponent<engine::Rigidbody>()->useGravity(), row.falls);

    const int logged = lineCount(row.killingLine);
    for (int i = 0; i < 3; ++i) hit();
    EXPECT_EQ(kills(), 1) << "a dead enemy is counted once";
    EXPECT_EQ(lineCount("Die1") + lineCount("Die2"), 1);
    EXPECT_GE(lineCount(row.killingLine), logged) << "later hits still write their line";

    // The Ref empties when the object is destroyed, whereas the plain reference e would dangle, so
    // from here on the enemy is reached through held.
    engine::Ref<GameObject> held(&e);
    runFor(1.6);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->activeSelf(), !row.hiddenAt1_5);
    runFor(0.7);
    EXPECT_EQ(held.empty(), row.removedAt2_2);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

// The damage of one hit follows from the hit number and the line: carAi falls from 100 to 0 in 50
// hits, so 2 each; carAi1 reaches -20 after 4, so 30 each; carAi2 reaches 0 after 5, so 20 each.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EnemyDeath,
    ::testing::Values(DeathRow{"carAi", &add<game::carAi>, HealthRoute::EnemyCars, 51, "Enemy health is0",
                               true, true, false, false, false, true},
                      DeathRow{"carAi1", &add<game::carAi1>, HealthRoute::Gangster, 5, "Enemy health is-20",
                               false, false, false, false, true, true},
                      DeathRow{"carAi2", &add<game::carAi2>, std::nullopt, 6, "Enemy health is0", true, true,
                               true, false, false, false},
                      DeathRow{"carAi3", &add<game::carAi3>, HealthRoute::Enemy1, 51, "Enemy health is0",
                               true, true, false, false, false, true},
                      DeathRow{"carAiNew", &add<game::carAiNew>, HealthRoute::helicopter, 51,
                               "Enemy health is0", true, false, true, true, false, false},
                      DeathRow{"carAiNw", &add<game::carAiNw>, HealthRoute::EnemyCars12, 51,
                               "Enemy health is0", true, true, false, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// An enemy that is not awake has not had its health set to 100, so it keeps zero or the value
// assigned from outside. The usual rule then applies: 2.5 is above 1 and drops to 0.5, and the
// second hit finds 0.5 and kills.
TEST_F(EnemyTest, ASleepingEnemyTakesHitsOnTheHealthContentGaveIt) {
    GameObject& fresh = enemy("Fresh");
    auto& zero = kind<game::carAi>(fresh, false);
    GameObject& given = enemy("Given");
    auto& some = kind<game::carAi>(given, false);
    some.EnemyHealth = 2.5f;
    step();

    zero.ChangeHealth();
    EXPECT_TRUE(zero.IsDead) << "with no health at all the first hit kills";
    EXPECT_EQ(kills(), 1);
    some.ChangeHealth();
    some.ChangeHealth();
    EXPECT_TRUE(some.IsDead);
    EXPECT_EQ(lineCount("Enemy health is2.5"), 1);
    EXPECT_EQ(lineCount("Enemy health is0.5"), 1);
    EXPECT_EQ(kills(), 2);

    engine::Ref<GameObject> held(&fresh);
    runFor(2.3);
    EXPECT_TRUE(held.empty()) << "its removal runs while it sleeps";
    EXPECT_EQ(gunShots(), 0) << "a sleeping enemy never fired";
}

// ---------------------------------------------------------------------------------------------
// Chase distances: at the chase distance it stands, just beyond it drives on.

struct ChaseRow {
    const char* name;
    Adder add;
    float distance;
    bool moves;
};

class EnemyChase : public EnemyTest, public ::testing::WithParamInterface<ChaseRow> {};

// The robot stands straight ahead on z, so driving shows in z alone. One step is 0.02 s at 10
// units per second, which makes 0.2 units.
TEST_P(EnemyChase, ItDrivesOnlyBeyondItsChaseDistance) {
    const ChaseRow& row = GetParam();
    GameObject& e = enemy();
    EnemyVehicle& k = row.add(*this, e, true);
    robot->transform().SetPosition({0, 0, row.distance});
    step();
    // The distance is measured before the move; afterwards a robot placed at 15.01 would be only
    // 14.81 away.
    EXPECT_FLOAT_EQ(k.Distance, row.distance);
    EXPECT_NEAR(e.transform().position().z, row.moves ? 10.0f * 0.02f : 0.0f, 1e-4f);
    // The underscore picks out carAi alone, since a name such as carAi3_at15 does not start this
    // way.
    if (std::string(row.name).starts_with("carAi_")) {
        EXPECT_EQ(e.GetComponent<engine::Animator>()->enabled(), row.moves)
            << "the car's animator runs only while it drives";
    }
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

// The pairs bracket each limit by 0.01, which fixes the comparison as strictly greater. carAiNew
// has an extra row at 15.01 where it must stand, because its limit is 65.
INSTANTIATE_TEST_SUITE_P(Kinds, EnemyChase,
                         ::testing::Values(ChaseRow{"carAi_at15", &add<game::carAi>, 15.0f, false},
                                           ChaseRow{"carAi_at15_01", &add<game::carAi>, 15.01f, true},
                                           ChaseRow{"carAi3_at15", &add<game::carAi3>, 15.0f, false},
                                           ChaseRow{"carAi3_at15_01", &add<game::carAi3>, 15.01f, true},
                                           ChaseRow{"carAi4_at15", &add<game::carAi4>, 15.0f, false},
                                           ChaseRow{"carAi4_at15_01", &add<game::carAi4>, 15.01f, true},
                                           ChaseRow{"carAiNw_at15", &add<game::carAiNw>, 15.0f, false},
                                           ChaseRow{"carAiNw_at15_01", &add<game::carAiNw>, 15.01f, true},
                                           ChaseRow{"carAiNew_at15_01", &add<game::carAiNew>, 15.01f, false},
                                           ChaseRow{"carAiNew_at65", &add<game::carAiNew>, 65.0f, false},
                                           ChaseRow{"carAiNew_at65_01", &add<game::carAiNew>, 65.01f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first frame stores a distance of 20, beyond 15, so the enemy drives. The robot then moves to
// a spot both near and off to the side: a fresh measurement would stop the enemy, and facing the
// robot would turn it.
TEST_F(EnemyTest, WithNoFormFlagItKeepsItsLastDecisionAndDoesNotTurn) {
    GameObject& e = enemy();
    auto& k = kind<game::carAi>(e);
    robot->transform().SetPosition({0, 0, 20});
    step();
    const float z = e.transform().position().z;
    ASSERT_GT(z, 0.0f);
    setForms(false, false, false);
    robot->transform().SetPosition({5, 0, 0.5f});
    step();
    EXPECT_EQ(k.Distance, 20.0f) << "the distance of the last frame with a target stands";
    EXPECT_NEAR(e.transform().position().z, z + 0.2f, 1e-4f) << "it drives on";
    EXPECT_NEAR(e.transform().forward().z, 1.0f, 1e-5f) << "and does not turn";
}

// With the car and robot flags both set, the distance is the car's; some kinds face the last flagged
// body instead, and only some free their rigid body.
struct FacingRow {
    const char* name;
    Adder add;
    bool facesRobot;
    bool freesBody;
};

class EnemyFacing : public EnemyTest, public ::testing::WithParamInterface<FacingRow> {};

// Car and robot lie on opposite sides at 10 and 12 units, so Distance tells which one was measured
// and the sign of forward.x which one was faced. The body starts kinematic so that a kind which
// frees it leaves a visible change.
TEST_P(EnemyFacing, SeveralFlagsMeasureToTheCarAndFaceByTheKindsRule) {
    const FacingRow& row = GetParam();
    GameObject& e = enemy();
    EnemyVehicle& k = row.add(*this, e, true);
    e.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    car->transform().SetPosition({10, 0, 0});
    robot->transform().SetPosition({-12, 0, 0});
    setForms(true, true, false);
    step();
    EXPECT_FLOAT_EQ(k.Distance, 10.0f);
    EXPECT_NEAR(e.transform().forward().x, row.facesRobot ? -1.0f : 1.0f, 1e-5f);
    EXPECT_EQ(e.GetComponent<engine::Rigidbody>()->isKinematic(), !row.freesBody);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyFacing,
                         ::testing::Values(FacingRow{"carAi", &add<game::carAi>, false, true},
                                           FacingRow{"carAi3", &add<game::carAi3>, true, true},
                                           FacingRow{"carAi4", &add<game::carAi4>, false, true},
                                           FacingRow{"carAiNew", &add<game::carAiNew>, true, false},
                                           FacingRow{"carAiNw", &add<game::carAiNw>, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTest, AMissingTargetEndsThatFrameWithOneErrorLine) {
    GameObject& e = enemy();
    auto& k = kind<game::carAi>(e);
    k.robot = nullptr;
    // Set beyond the chase limit of 15 by hand, so the enemy would move if the chase still ran.
    // Its unchanged position shows that the error ended the update first.
    k.Distance = 30.0f;
    step();
    EXPECT_EQ(errorLines().size(), 1u);
    EXPECT_EQ(e.transform().position(), Vector3(0, 0, 0)) << "neither chase nor facing ran";
}

// ---------------------------------------------------------------------------------------------
// Firing: the period of each kind, and what the game-over flag does to it.

enum class AtGameOver { NextIsLast, StopsAtOnce, KeepsOn };

struct FireRow {
    const char* name;
    Adder add;
    const char* copy;  // the template each shot copies
    // Two for carAi4, which has two muzzles; such a double shot still counts as one in gunShots().
    int copiesPerShot;
    double first;   // seconds from the first frame to the first firing
    double period;  // seconds between firings
    AtGameOver atGameOver;
};

class EnemyFiring : public EnemyTest, public ::testing::WithParamInterface<FireRow> {};

TEST_P(EnemyFiring, ItFiresOnItsPeriodAndTheGameOverFlagEndsItByTheKindsRule) {
    const FireRow& row = GetParam();
    GameObject& e = enemy();
    row.add(*this, e, true);
    // Meets the firing conditions of the kinds that have one: carAi1 needs this flag, and carAi3
    // needs its target nearer than 15, which the robot at 10 is.
    game::gangstermanger::islookat = true;
    robot->transform().SetPosition({0, 0, 10});
    // Ends halfway between the second and third firing, so rounding of frame times cannot change
    // the count. For carAi3 that is 3.0 + 1.5 = 4.5 s, with firings at 3 s and 4 s.
    runFor(row.first + row.period * 1.5);
    EXPECT_EQ(copies(row.copy), 2 * row.copiesPerShot);
    EXPECT_EQ(gunShots(), 2);

    game::GameControllerMain::IsGameOver = true;
    // Four more periods cover four firing times. A kind that keeps on uses them all, one whose
    // next firing is its last uses the first, and one that stops at once uses none.
    runFor(row.period * 4);
    const int more = row.atGameOver == AtGameOver::NextIsLast ? 1
                     : row.atGameOver == AtGameOver::KeepsOn  ? 4
                                                              : 0;
    EXPECT_EQ(copies(row.copy), (2 + more) * row.copiesPerShot);
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EnemyFiring,
    ::testing::Values(FireRow{"carAi", &add<game::carAi>, "Shot", 1, 0.0, 1.0, AtGameOver::NextIsLast},
                      FireRow{"carAi1", &add<game::carAi1>, "Torpedo", 1, 0.3, 2.0, AtGameOver::StopsAtOnce},
                      FireRow{"carAi3", &add<game::carAi3>, "Shot", 1, 3.0, 1.0, AtGameOver::NextIsLast},
                      FireRow{"carAi4", &add<game::carAi4>, "Shot", 2, 3.0, 1.0, AtGameOver::NextIsLast},
                      FireRow{"carAiNew", &add<game::carAiNew>, "Torpedo", 1, 0.0, 0.5, AtGameOver::KeepsOn},
                      FireRow{"carAiNw", &add<game::carAiNw>, "Shot", 1, 0.0, 1.0, AtGameOver::NextIsLast}),
    [](const auto& info) { return std::string(info.param.name); });

// At exactly 15 the walker is out of range for the shot but not beyond its chase distance, so it
// stands and poses in both passes and only the copy differs. 3.1 s covers its first firing at 3 s
// and not the next.
TEST_F(EnemyTest, TheArmedWalkerShootsOnlyFromNearerThanFifteen) {
    for (float distance : {15.0f, 14.99f}) {
        SCOPED_TRACE(distance);
        const int before = copies("Shot");
        GameObject& e = enemy();
        kind<game::carAi3>(e);
        robot->transform().SetPosition({0, 0, distance});
        runFor(3.1);
        auto* animator = e.GetComponent<engine::Animator>();
        EXPECT_TRUE(animator->GetBool("Shoot"));
        EXPECT_FALSE(animator->GetBool("Run"));
        EXPECT_EQ(copies("Shot") - before, distance < 15.0f ? 1 : 0);
        // Removed, with a step for the removal to happen, so that the first walker does not fire
        // into the counts of the second pass.
        engine::Object::Destroy(&e);
        step();
    }
    EXPECT_EQ(gunShots(), 2) << "the clip plays either way";
}

// The jet is 50 units away (30 up, 40 ahead), well beyond the 15 at which this kind chases the
// robot, yet it must not move. Facing uses the full direction (0, 0.6, 0.8), height included.
TEST_F(EnemyTest, TheTwinGunWalkerStandsAgainstTheJetButFacesItAndFires) {
    GameObject& e = enemy();
    kind<game::carAi4>(e);
    setForms(false, false, true);
    jet->transform().SetPosition({0, 30, 40});
    runFor(4.5);
    EXPECT_EQ(e.transform().position(), Vector3(0, 0, 0));
    const Vector3 toJet = Vector3(0, 30, 40).normalized();
    EXPECT_NEAR(Vector3::Distance(e.transform().forward(), toJet), 0.0f, 1e-4f) << "it tilts up at the jet";
    EXPECT_EQ(copies("Shot"), 4) << "both muzzles at 3 s and at 4 s";
    EXPECT_FALSE(e.GetComponent<engine::Animator>()->GetBool("Run"));
}

// The first 2.5 s contain 0.3 s and 2.3 s, the times at which the firing table expects this kind's
// shots, and nothing comes out while the flag is down. The next 2 s are one period long and hold
// exactly one shot.
TEST_F(EnemyTest, GangstersFireOnlyWhileAnyZoneHoldsThePlayer) {
    GameObject& e = enemy();
    kind<game::carAi1>(e);
    runFor(2.5);
    EXPECT_EQ(copies("Torpedo"), 0);
    EXPECT_EQ(lineCount("heelloooofffff"), 0);
    game::gangstermanger::islookat = true;
    runFor(2.0);
    EXPECT_EQ(copies("Torpedo"), 1);
    EXPECT_EQ(lineCount("heelloooofffff"), 1);
    const Vector3 muzzle = e.transform().Find("Muzzle")->position();
    for (engine::Decoration* d : engine::Object::FindObjectsOfType<engine::Decoration>())
        EXPECT_EQ(d->transform().position(), muzzle);
}

}  // namespace
