/*
 * Places the shipped templates of foot enemies and targets in a running engine and checks that
 * their scripts, colliders, animators and effects work together. A test places templates by name,
 * adds a plain ground or car where one is needed and advances time, then reads animator states,
 * saved counters, log lines and newly created objects. Objects that may be destroyed are watched
 * through a Ref, because a plain reference would dangle. Static choices such as the player's form
 * and the level number are set before the steps that depend on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/CannonMovement.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/MutantAttack.h"
#include "game/flight/DamageManager.h"
#include "game/forms/ShootScript.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/shared/DamagePackage.h"
#include "game/shared/Hits.h"
#include "game/shared/PrefKeys.h"
#include "game/vehicles/CarScript.h"
#include "platform/animation/Animator.h"
#include "platform/character/HitCounter.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

bool near(Vector3 a, Vector3 b, float within = 1e-3f) { return engine::Mathf::Approximately(a, b, within); }

// The shipped templates of the foot enemies and targets, as the level places them.
class FootContent : public testing_support::GameTest {
  protected:
    // Starts the engine on the real content folder, which is where place() finds its templates.
    FootContent() : GameTest(engine::EngineOptions{.contentRoot = IRONSHIFT_CONTENT_DIR}) {}

    // The name must be that of a template in the content, since the copy is made from the one
    // found. On a failed lookup the error text becomes the test's message.
    GameObject& place(const std::string& name, Vector3 at = {}) {
        std::string error;
        engine::Template* t = engine().system<engine::SceneManager>().assets().findTemplate(name, error);
        EXPECT_NE(t, nullptr) << error;
        return engine::Object::Instantiate(*t, at, Quaternion::identity());
    }
    // The box is 1 high and centred at -0.5, so its top lies at y = 0.
    GameObject& ground() {
        GameObject& g = make("Ground");
        g.transform().SetPosition({0, -0.5f, 0});
        g.AddComponent<engine::BoxCollider>().SetSize({400, 1, 400});
        return g;
    }
    // The player's car as the cannonball meets it: tagged "Player", a solid body and its health.
    GameObject& playerCar(Vector3 at) {
        GameObject& car = make("PlayerCarBody");
        car.SetTag("Player");
        car.transform().SetPosition(at);
        car.AddComponent<engine::BoxCollider>().SetSize({2, 1.4f, 3});
        // Without gravity the car keeps its height in tests that lay no ground.
        car.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        car.AddComponent<game::CarScript>().carhealthbar = make("Bar").AddComponent<engine::Image>();
        return car;
    }
    // Returns the first match, or null. Inactive objects are passed over, so a hidden object of
    // that name does not count as present.
    GameObject* find(const std::string& name) const {
        for (const auto& g : engine_->objects())
            if (g && g->name == name && g->activeInHierarchy()) return g.get();
        return nullptr;
    }
};

TEST_F(FootContent, TheMutantThrowsACannonballFromItsHandOnEachSwingClearOfItsOwnBody) {
    GameObject& mutant = place("Mutant", {5, 0, 5});
    auto* attack = mutant.GetComponent<game::MutantAttack>();
    ASSERT_NE(attack, nullptr);
    // Taken once, before the first swing: each throw is expected to start from this same point.
    const Vector3 hand = attack->AttackSpawnPoint->transform().position();
    int thrown = 0;
    Ref<GameObject> seen;
    // Three swings at 2.5 s apart span 5 s and fit in this time; a fourth would need at least 7.5
    // s.
    while (engine::Time::time() < 6.5f) {
        step();
        GameObject* last = attack->InstantiatedCannon.get();
        // The script holds its latest ball here. Frames with no ball, or with the one already
        // counted, are skipped, so a ball counts once however many frames it lives.
        if (!last || seen == last) continue;
        ++thrown;
        seen = last;
        EXPECT_TRUE(near(last->transform().position(), hand));
        EXPECT_NE(last->GetComponent<game::CannonMovement>(), nullptr);
        // Short against the 2.5 s between swings, so no throw is missed while the new ball is
        // being watched.
        runFor(0.3);
        EXPECT_TRUE(seen && seen->activeSelf()) << "a new ball does not strike its thrower";
    }
    EXPECT_EQ(thrown, 3) << "one swing every 2.5 s";
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(FootContent, ACannonballHomesOnTheDrivenCarAndHurtsIt) {
    // The driven form decides whom the ball homes on, so the car form is chosen before any time
    // runs.
    game::ShootScript::isrobo = false;
    game::ShootScript::iscaractive = true;
    GameObject& car = playerCar({0, 1, 12});
    GameObject& ball = place("Cannonball", {0, 1, 0});
    const Ref<GameObject> thrown(&ball);
    runFor(0.5);
    EXPECT_FALSE(thrown);
    EXPECT_EQ(car.GetComponent<game::CarScript>()->PlayerHealth, 95);
    EXPECT_EQ(lineCount("yess im"), 1);
    EXPECT_NE(find("CannonHit"), nullptr) << "the hit shows at the car";
    EXPECT_TRUE(errorLines().empty());
}

// The car moves at 15 units per second towards a brute 6 units away, which takes at most 0.4 s of
// the 0.5 s run. The log line is checked for at least one, since one collision may report more
// than once.
TEST_F(FootContent, TheBruteDiesWhenTheCarRunsIntoIt) {
    GameObject& brute = place("MutantBrute", {0, 0, 10});
    GameObject& car = playerCar({0, 1, 4});
    car.GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 15});
    runFor(0.5);
    EXPECT_GE(lineCount("Hitted with Sword"), 1);
    EXPECT_EQ(brute.GetComponent<engine::Animator>()->currentStateName(), "Death");
    EXPECT_NE(find("MutantHit"), nullptr);
}

// Takes the soldier through its states by distance. The car is a bare object with only a tag and a
// position: 40 units away it makes the soldier walk, and 9.5 units ahead it makes him punch.
TEST_F(FootContent, TheSoldierWalksUpPunchesAndFalls) {
    ground();
    GameObject& car = make("Car");
    car.SetTag("PlayerCar");
    car.transform().SetPosition({0, 1, 40});
    GameObject& soldier = place("FootSoldier", {0, 0.05f, 0});
    auto* animator = soldier.GetComponent<engine::Animator>();
    runFor(0.5);
    EXPECT_EQ(animator->currentStateName(), "Walk");
    EXPECT_GT(soldier.transform().position().z, 1.0f);
    car.transform().SetPosition(soldier.transform().position() + Vector3(0, 0, 9.5f));
    runFor(0.3);
    EXPECT_EQ(animator->currentStateName(), "Punch");
    auto* ai = soldier.GetComponent<game::EnemyAI>();
    // The hits are given by calling the script directly, without any collision; after three of
    // them he falls.
    for (int i = 0; i < 3; ++i) ai->DisableGetHit();
    runFor(0.3);
    EXPECT_EQ(animator->currentStateName(), "Fall");
    EXPECT_TRUE(errorLines().empty());
}

// Damage of 60 lights the fire and another 40, making 100 in all, destroys the target. The saved
// counter is zeroed first, so the 1 at the end comes from this target alone.
TEST_F(FootContent, TheDamageTargetBurnsThenLeavesItsWreckAndCountsInLevelOne) {
    game::LevelSelectionManager::levelnumber = 1;
    engine::PlayerPrefs::SetInt(game::PrefKeys::Enemiesbox, 0);
    GameObject& target = place("DamageTarget", {3, 0, 3});
    step();
    auto* fire = target.transform().Find("Fire")->gameObject().GetComponent<engine::ParticleSystem>();
    EXPECT_FALSE(fire->isPlaying());
    game::Hits::ApplyDamage(target, game::DamagePackage{60, {}});
    EXPECT_TRUE(fire->isPlaying());
    game::Hits::ApplyDamage(target, game::DamagePackage{40, {}});
    // The target can still be referred to here, because its removal takes effect only with the
    // step that follows.
    const Ref<GameObject> gone(&target);
    step();
    EXPECT_FALSE(gone);
    GameObject* wreck = find("TargetWreck");
    ASSERT_NE(wreck, nullptr);
    EXPECT_NEAR(wreck->transform().position().x, 3, 1e-3);
    EXPECT_NEAR(wreck->transform().position().z, 3, 1e-3);
    EXPECT_NE(wreck->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::PrefKeys::Enemiesbox), 1);
    EXPECT_TRUE(errorLines().empty());
}

// The car's torpedoes reach the target's hit points too: five of them burn it down.
TEST_F(FootContent, TorpedoesBurnTheDamageTargetDown) {
    game::LevelSelectionManager::levelnumber = 1;
    engine::PlayerPrefs::SetInt(game::PrefKeys::Enemiesbox, 0);
    ground();
    GameObject& target = place("DamageTarget", {3, 0, 3});
    const Ref<GameObject> alive(&target);
    step();
    for (int shot = 0; shot < 5; ++shot) {
        // Checked before each shot, so four torpedoes must not be enough and the fifth must finish
        // it.
        ASSERT_TRUE(alive) << "gone after " << shot << " torpedoes";
        // Starts 9 units in front of the target and 1 above the ground; the 0.6 s that follow
        // leave time for the flight and the hit.
        place("Torpedo", {3, 1, -6});
        runFor(0.6);
    }
    step();
    EXPECT_FALSE(alive);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::PrefKeys::Enemiesbox), 1);
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

// Goes through a gun hit in its two calls: the struck collider is first resolved to the object
// that counts, then that object is counted, taken off the minimap and removed by the next step.
TEST_F(FootContent, TheRobotsGunCountsAndRemovesAMetalTarget) {
    GameObject& target = place("MetalTarget");
    step();
    auto* marker = target.GetComponent<engine::MinimapItem>();
    ASSERT_NE(marker, nullptr);
    const std::vector<std::string> counted{"Metal", "Enemy1", "Enemy2", "EnemyCars", "EnemyCars12"};
    auto* board = target.GetComponent<engine::Collider>();
    ASSERT_NE(board, nullptr);
    GameObject* hit = engine::HitCounter::countedObject(*board, counted);
    ASSERT_EQ(hit, &target);
    EXPECT_TRUE(engine::HitCounter::countHit(*hit, counted, game::PrefKeys::EnemiesCount));
    EXPECT_FALSE(marker->visible);
    const Ref<GameObject> gone(&target);
    step();
    EXPECT_FALSE(gone);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::PrefKeys::EnemiesCount), 1);
}

}  // namespace
