/*
 * Drives the hull's damage and flooding model through a running engine: hits lower the hit points,
 * leaking hits on a weakened hull start a flood, and the flood in turn slows the steering, jams
 * the weapons and can sink the submarine. The tests build the hull, let one step start its
 * behaviours, then strike it or set its state by hand and run frames. Outcomes are read back from
 * the components, the HUD objects, the stored preferences and the debug log. The last two tests
 * turn to torpedo targets, which take hits through the same kind of call but have their own hit
 * points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SubmarineKit.h"
#include "game/shared/Hits.h"
#include "game/submarine/TorpedoTarget.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using engine::PlayerPrefs;
using engine::Vector3;

class HullTest : public submarine_testing::SubmarineTest {
  protected:
    // The hull at 40 of 100 hit points: below the default 50 % threshold, so hits leak.
    void damagedHull(float hpLeft = 40.0f) {
        // The step must come before the assignment: starting the behaviours fills in the full hit
        // points, which would overwrite a lower value set earlier.
        hull();
        step();
        sub->GetComponent<game::DamageController>()->currentHP = hpLeft;
    }
    // Both lookups dereference the component at once, so hull() has to run first. The trailing
    // underscore keeps the name apart from the inherited hp text.
    game::DamageController& hp_() { return *sub->GetComponent<game::DamageController>(); }
    game::LeakController& water() { return *sub->GetComponent<game::LeakController>(); }
    // Banking the points at death writes one such line, so the tests use this count as the number
    // of deaths.
    int totalLines() const {
        int n = 0;
        for (const auto& line : debugLines())
            if (line.rfind("Total : ", 0) == 0) ++n;
        return n;
    }
};

// Percentages are cut, not rounded: 99.9 of 100 shows 99%, and 0.5 still shows 0%. Only zero or
// less reads as Destroyed.
TEST_F(HullTest, TheReadOutShowsWholePercentagesAndDestroyedAtZero) {
    auto& d = damage();
    step();
    EXPECT_EQ(hp->text, "100%");
    const std::vector<std::pair<float, std::string>> cases{
        {99.9f, "99%"}, {73.6f, "73%"}, {0.5f, "0%"}, {0.0f, "Destroyed"}, {-3.0f, "Destroyed"}};
    for (const auto& [value, shown] : cases) {
        d.currentHP = value;
        d.RefreshHpValue();
        EXPECT_EQ(hp->text, shown) << value;
    }
}

// Unarmoured, a hit of 10 takes 100 to 90; with the multiplier 0.5 it costs 5, giving 85. The
// second activation comes at 2 s and replaces the remaining 3 s with a full 5, so the armour ends
// at 7 s instead of 5 or 10. The last hit costs the full 10 again.
TEST_F(HullTest, ArmourScalesHitsAndARestartedTimerRunsFromTheLastActivation) {
    hull();
    auto& d = damage();
    d.armorDamageMultiplier = 0.5f;
    step();
    d.DoDamage(10, {}, {}, false);
    EXPECT_FLOAT_EQ(d.currentHP, 90.0f);
    d.ActivateHullArmor(5);
    d.DoDamage(10, {}, {}, false);
    EXPECT_FLOAT_EQ(d.currentHP, 85.0f);
    runFor(2.0);
    d.ActivateHullArmor(5);
    runFor(4.9);
    EXPECT_TRUE(d.armorActivated) << "6.9 s after the first activation";
    runFor(0.2);
    EXPECT_FALSE(d.armorActivated) << "7 s in all";
    d.DoDamage(10, {}, {}, false);
    EXPECT_FLOAT_EQ(d.currentHP, 75.0f);
}

// The threshold is compared after the damage is taken off, so the hit of 15 that brings 60 down to
// 45 already leaks. The final hit is also below the threshold, but its last argument is false and
// the fill rate stays at one leak's 5.
TEST_F(HullTest, HitsOpenLeaksOnlyOnceTheHullIsDamagedDownToTheThreshold) {
    hull();
    step();
    auto& d = hp_();
    d.DoDamage(40, {0, 0, 1}, {0, 0, 1}, true);  // 60 left: above 50 %
    EXPECT_EQ(water().currentFillRate, 0.0f);
    EXPECT_FALSE(water().leakCoroutineRunning);
    d.DoDamage(15, {0, 0, 1}, {0, 0, 1}, true);  // 45 left
    EXPECT_EQ(water().currentFillRate, 5.0f);
    EXPECT_TRUE(water().leakCoroutineRunning);
    d.DoDamage(5, {0, 0, 1}, {0, 0, 1}, false);  // a knock never leaks
    EXPECT_EQ(water().currentFillRate, 5.0f);
}

TEST_F(HullTest, TwoLeaksFillTwiceAsFastWhileTheWaterDrainsAndTheGaugeRises) {
    damagedHull();
    auto& w = water();
    w.drainRate = 1.0f;
    w.waterLevelBarLength = 200.0f;
    step();
    EXPECT_FLOAT_EQ(gauge->transform().localPosition().y, -200.0f) << "dry";
    hp_().DoDamage(1, {0, 1, 0}, {0, 1, 0}, true);
    // Each leaking hit adds 5 to the fill rate, so two give 10 per second. Less the drain of 1,
    // that is a net 9 per second, or about 18 after two seconds.
    hp_().DoDamage(1, {1, 0, 0}, {1, 0, 0}, true);
    EXPECT_EQ(count("Jet"), 2);
    const float before = w.amountLeaked;
    runFor(2.0);
    EXPECT_NEAR(w.amountLeaked - before, 2.0f * (10.0f - 1.0f), 0.3f);  // in at 10/s, out at 1/s
    // The bar slides up from a full length below: at 18 of 100 it sits at 0.18 * 200 - 200 = -164.
    EXPECT_NEAR(gauge->transform().localPosition().y, w.amountLeaked / 100.0f * 200.0f - 200.0f, 1.0f);
    engine::GameObject* jetOne = nullptr;
    for (const auto& g : engine_->objects())
        if (g->name == "Jet") jetOne = g.get();
    ASSERT_NE(jetOne, nullptr);
    EXPECT_EQ(jetOne->transform().parent(), &sub->transform()) << "the jet rides with the hull";
    // A jet sprays at four times the total fill rate of 10, not at four times the 5 it added
    // itself, so checking either jet will do.
    EXPECT_NEAR(jetOne->GetComponent<engine::ParticleSystem>()->emission.rateOverTime, 10.0f * 4.0f, 1e-3f);
}

// The repair lowers the fill rate; once below zero both jets go at once, the episode ends and the
// water drains away. A later leaking hit starts a new episode that can be repaired again.
TEST_F(HullTest, HoldingTheRepairStemsBothLeaksAndANewEpisodeCanBeRepairedToo) {
    damagedHull();
    auto& w = water();
    w.repairRate = 5.0f;
    w.repairBarWidth = 200.0f;
    step();
    hp_().DoDamage(1, {0, 1, 0}, {0, 1, 0}, true);
    hp_().DoDamage(1, {1, 0, 0}, {1, 0, 0}, true);
    step();
    EXPECT_NEAR(repairBar->transform().localPosition().x, -200.0f, 1e-3f);
    // The fill rate falls from 10 by 5 per second: 5 after one second, which puts the bar halfway
    // from -200 to 0, and about -1 after 2.2 seconds, which ends the episode.
    w.BeginLeakRepair({0.5f, 0.5f, 0});
    EXPECT_FLOAT_EQ(repairGroup->alpha, 1.0f);
    runFor(1.0);
    EXPECT_NEAR(w.currentFillRate, 5.0f, 0.15f);
    EXPECT_NEAR(repairBar->transform().localPosition().x, -100.0f, 3.0f);
    EXPECT_EQ(count("Jet"), 2);
    runFor(1.2);
    EXPECT_LT(w.currentFillRate, 0.0f);
    EXPECT_FALSE(w.leakCoroutineRunning);
    EXPECT_EQ(w.fillRateThisInstance, 0.0f);
    step();
    EXPECT_EQ(count("Jet"), 0);
    const float level = w.amountLeaked;
    runFor(1.0);
    EXPECT_LT(w.amountLeaked, level) << "drains once repaired";

    // The first hold is let go before the new hit, so that the new episode has to be repaired by a
    // fresh one. Its single leak of 5 is stemmed in about one second, inside the 1.5 that run.
    w.EndLeakRepair();
    hp_().DoDamage(1, {0, 1, 0}, {0, 1, 0}, true);
    EXPECT_TRUE(w.leakCoroutineRunning) << "a new episode";
    const float start = w.amountLeaked;
    runFor(1.0);
    EXPECT_GT(w.amountLeaked, start) << "the water rises again";
    w.BeginLeakRepair({0.5f, 0.5f, 0});
    EXPECT_TRUE(w.repairing);
    runFor(1.5);
    EXPECT_FALSE(w.leakCoroutineRunning) << "and the repair works again";
    EXPECT_EQ(errors(), "");
}

TEST_F(HullTest, ATouchInTheRepairAreaRepairsAndOneThatLiftsOutsideLeavesItRunning) {
    damagedHull();
    auto& w = water();
    step();
    // Each change of a touch gets its own step, so the press, the slide and the lift are seen in
    // separate frames.
    auto& input = engine().system<engine::InputSystem>();
    // No episode yet: a tap in the area is ignored.
    input.setTouch(1, {640, 360});
    step();
    EXPECT_FALSE(w.repairing);
    input.liftTouch(1);
    step();
    hp_().DoDamage(1, {0, 1, 0}, {0, 1, 0}, true);
    input.setTouch(2, {100, 100});  // outside the middle half of the screen
    step();
    EXPECT_FALSE(w.repairing);
    input.liftTouch(2);
    step();
    input.setTouch(3, {640, 360});
    step();
    EXPECT_TRUE(w.repairing);
    // The finger slides out before it lifts. What ends a repair is where a touch lifts, not which
    // touch began it: number 4 stops what number 3 started.
    input.setTouch(3, {50, 50});
    step();
    input.liftTouch(3);
    step();
    EXPECT_TRUE(w.repairing) << "lifted outside the area";
    input.setTouch(4, {700, 400});
    step();
    input.liftTouch(4);
    step();
    EXPECT_FALSE(w.repairing) << "lifted inside the area";
}

TEST_F(HullTest, AFloodedHullWarnsTheCrewSlowsTheSteeringAndJamsTheWeapons) {
    damagedHull();
    auto& w = water();
    auto& steer = *sub->GetComponent<game::SubmarineController>();
    auto& guns = *sub->GetComponent<game::Weapons>();
    // No drain, so the levels written below stay put from frame to frame.
    w.drainRate = 0.0f;
    step();
    w.amountLeaked = 60.0f;  // past half: steering between dry 40 and flooded 10
    step();
    // Only the part above half counts: (60 - 50) / 50 = 0.2 of the way from 40 to 10, hence 34. At
    // 80 it is 0.6, hence 22.
    EXPECT_NEAR(steer.currentMaxTurningStrengthY, 40.0f - 30.0f * 0.2f, 1e-3f);
    EXPECT_FALSE(warning->gameObject().activeSelf());
    EXPECT_FALSE(guns.torpedosJammed);
    w.amountLeaked = 80.0f;
    step();
    EXPECT_TRUE(warning->gameObject().activeSelf());
    EXPECT_TRUE(guns.torpedosJammed);
    guns.BeginFiring();
    EXPECT_FALSE(guns.doFire) << "a jammed trigger does nothing";
    // Back below half the warning goes at once, but the steering is not recomputed and stays at
    // 22, and the jam runs out its own time.
    w.amountLeaked = 30.0f;
    step();
    EXPECT_FALSE(warning->gameObject().activeSelf());
    EXPECT_NEAR(steer.currentMaxTurningStrengthY, 40.0f - 30.0f * 0.6f, 1e-3f) << "kept from the last flood";
    runFor(19.0);
    EXPECT_TRUE(guns.torpedosJammed) << "jammed for 20 s";
    runFor(1.5);
    EXPECT_FALSE(guns.torpedosJammed);
}

TEST_F(HullTest, AFullHullSinksTheSubmarineWithHitPointsLeftAndBanksThePointsOnce) {
    PlayerPrefs::SetInt("Points", 7);
    PlayerPrefs::SetInt("GamePoints", 3);
    damagedHull();
    auto& w = water();
    // At 20 per second a capacity of 10 is full in roughly half a second, so the rest of the two
    // seconds runs with the hull already flooded. That is what would bank the 3 points repeatedly
    // if death were not latched.
    w.hullCapacity = 10.0f;
    w.leakFillRate = 20.0f;
    step();
    hp_().DoDamage(1, {0, 1, 0}, {0, 1, 0}, true);
    runFor(2.0);
    EXPECT_GT(hp_().currentHP, 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("Points"), 10);
    EXPECT_EQ(totalLines(), 1) << "flooded for many frames, dead once";
    EXPECT_EQ(lineCount("Total : 10"), 1);
}

TEST_F(HullTest, HitPointsRunningOutOpenTheLeakFirstThenDieOnce) {
    PlayerPrefs::SetInt("GamePoints", 2);
    hull();
    step();
    auto& d = hp_();
    // One hit takes all 100 points. The second strikes a hull already destroyed and must not bank
    // the 2 points again.
    d.DoDamage(100, {0, 1, 0}, {0, 1, 0}, true);
    EXPECT_TRUE(water().leakCoroutineRunning) << "the leak opens before the death test";
    d.DoDamage(10, {}, {}, false);
    EXPECT_EQ(hp->text, "Destroyed");
    EXPECT_EQ(PlayerPrefs::GetInt("Points"), 2);
    EXPECT_EQ(totalLines(), 1);
}

TEST_F(HullTest, ACollisionCostsCollisionDamageAndNeverLeaks) {
    hull();
    auto& d = hp_();
    d.collisionDamage = 30.0f;
    engine::GameObject& rock = make("Rock");
    rock.transform().SetPosition({0, 0, 3});
    rock.AddComponent<engine::BoxCollider>().SetSize({4, 4, 1});
    step();
    // Below the leak threshold, so a collision treated as a leaking hit would show up as a running
    // leak.
    d.currentHP = 45.0f;
    body->SetVelocity({0, 0, 10});
    runFor(0.5);
    // One impact leaves 45 - 30 = 15; the bound allows for further contacts within the half
    // second.
    EXPECT_LE(d.currentHP, 15.0f);
    EXPECT_FALSE(water().leakCoroutineRunning);
}

// Targets: the damage of a ray's hit reaches the receiver on the root of what was struck.
TEST_F(HullTest, ATargetHitOnAnyPartDiesAtExactlyZeroAndRaisesEnemyDieOnce) {
    engine::GameObject& root = make("Target");
    auto& target = root.AddComponent<game::TorpedoTarget>();
    target.startingHpValue = 20.0f;
    engine::GameObject& part = make("Fin", &root.transform());
    step();
    // The fallback of -1 proves that the target's start wrote the 0.
    EXPECT_EQ(PlayerPrefs::GetInt("enemydie", -1), 0);
    game::Hits::DoDamage(part, 15.0f, {}, {}, true);
    EXPECT_FLOAT_EQ(target.hpValue, 5.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("enemydie"), 0);
    game::Hits::DoDamage(part, 5.0f, {}, {}, true);
    EXPECT_EQ(PlayerPrefs::GetInt("enemydie"), 1);
    // The destroyed target leaves the object list with the next step.
    step();
    EXPECT_EQ(count("Target"), 0);
}

TEST_F(HullTest, ATargetIsTrackedByItsObjectTransformAndRigidBodyIfAny) {
    engine::GameObject& root = make("Target");
    auto& target = root.AddComponent<game::TorpedoTarget>();
    // No step has run, so the getters work before the target starts. The body is looked up afresh
    // too: one added after a null answer is still found.
    EXPECT_EQ(target.GetGameObject(), &root);
    EXPECT_EQ(target.GetTransform(), &root.transform());
    EXPECT_EQ(target.GetRigidBody(), nullptr);
    auto& rb = root.AddComponent<engine::Rigidbody>();
    EXPECT_EQ(target.GetRigidBody(), &rb);
}

}  // namespace
