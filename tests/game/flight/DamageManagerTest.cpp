/*
 * Checks how a receiver of damage loses hit points, catches fire, plays sounds, dies once and
 * leaves a wreck. target() builds a fresh object and points the fixture's fields at its parts; a
 * step() lets it start, hit() sends damage through Hits::ApplyDamage, and the tests read hit
 * points, death notices, debug lines, preferences and scene objects. Those fields follow the
 * newest target. Wrecks are counted by name over the whole scene, so tests that loop over deaths
 * destroy them between cases.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/enemies/EnemyDead.h"
#include "game/flight/DamageManager.h"
#include "game/flight/FlightOnDead.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/shared/DamagePackage.h"
#include "game/shared/Hits.h"
#include "game/shared/PrefKeys.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;
using engine::Vector3;
using game::DamageManager;
using game::DamagePackage;
namespace Hits = game::Hits;

// Remembers every death notice and who was named the killer.
class KillerLog : public game::FlightOnDead {
  public:
    static void describe(engine::Describe<KillerLog>& d) { d.inherit<game::FlightOnDead>(); }
    // A hit that names nobody is stored as a null entry, so the vector's size counts deaths even
    // without a killer.
    void OnDead(GameObject* killer) override { killers.push_back(killer); }
    std::vector<GameObject*> killers;
};

// A target as the levels have it: its marker, a fire effect below it that plays when made, and a
// wreck template.
class DamageManagers : public testing_support::GameTest {
  protected:
    DamageManagers() {
        std::string error;
        auto& assets = engine().system<engine::SceneManager>().assets();
        EXPECT_TRUE(assets.addTemplate("Wreck", R"({"name": "Wreck", "components": [
            {"type": "BoxCollider"}, {"type": "Rigidbody", "useGravity": false}]})",
                                       error))
            << error;
        wreckTemplate = assets.findTemplate("Wreck", error);
        shooter = &make("Shooter");
    }

    // Every caller runs one step() before the first hit, and the first test checks that HPmax has
    // taken the starting HP by then. The sound test compares with the position set here.
    DamageManager& target(int hp) {
        GameObject& t = make("Target");
        t.transform().SetPosition({3, 1, -2});
        marker = &t.AddComponent<engine::MinimapItem>();
        fire = &make("Fire", &t.transform()).AddComponent<engine::ParticleSystem>();
        log = &t.AddComponent<KillerLog>();
        DamageManager& d = t.AddComponent<DamageManager>();
        d.HP = hp;
        d.OnFireParticle = fire;
        d.Effect = wreckTemplate;
        object = &t;
        return d;
    }
    // Goes to the object rather than to the DamageManager, and names the shooter so that a test
    // can compare the killer by pointer.
    void hit(int damage) { Hits::ApplyDamage(*object, DamagePackage{damage, Ref<GameObject>(shooter)}); }
    int wrecks() const {
        int n = 0;
        for (const auto& g : engine_->objects())
            if (g && g->name == "Wreck") ++n;
        return n;
    }
    // Reads through a plain pointer into the target, so ask before the step that destroys it.
    bool markerGone() const { return marker->size == 0 && marker->offScreenSize == 0 && !marker->visible; }

    engine::Template* wreckTemplate = nullptr;
    GameObject* shooter = nullptr;
    GameObject* object = nullptr;
    engine::MinimapItem* marker = nullptr;
    engine::ParticleSystem* fire = nullptr;
    KillerLog* log = nullptr;
};

TEST_F(DamageManagers, BurnsBelowHalfAndAtZeroNamesTheKillerCountsTheLevelAndLeavesItsWreck) {
    // Levels 1 and 2 each raise their own counter, 4 to 5 or 6 to 7, and log the new value as Die5
    // or Die7. Level 3 raises neither, and the marker is not cleared.
    struct Case {
        int level;
        const char* counter;  // null: nothing counted
    } cases[] = {{1, game::PrefKeys::Enemiesbox}, {2, game::PrefKeys::EnemiesPlane}, {3, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        game::LevelSelectionManager::levelnumber = c.level;
        // The counters start at different values and are set again for each case, so a rise in the
        // wrong one shows.
        PlayerPrefs::SetInt(game::PrefKeys::Enemiesbox, 4);
        PlayerPrefs::SetInt(game::PrefKeys::EnemiesPlane, 6);
        const std::size_t linesBefore = debugLines().size();
        DamageManager& d = target(100);
        step();
        EXPECT_EQ(d.HPmax, 100);
        EXPECT_FALSE(fire->isPlaying()) << "the fire waits for the damage";

        hit(60);
        EXPECT_EQ(d.HP, 40);
        EXPECT_TRUE(fire->isPlaying()) << "40 is below half of 100";
        EXPECT_TRUE(log->killers.empty());

        hit(40);
        EXPECT_EQ(d.HP, 0);
        ASSERT_EQ(log->killers.size(), 1u);
        EXPECT_EQ(log->killers[0], shooter);
        std::vector<std::string> lines{"Debugggg", "Debug"};
        if (c.counter) lines.push_back(c.level == 1 ? "Die5" : "Die7");
        EXPECT_EQ(std::vector<std::string>(debugLines().begin() + linesBefore, debugLines().end()), lines);
        EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::Enemiesbox), c.level == 1 ? 5 : 4);
        EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::EnemiesPlane), c.level == 2 ? 7 : 6);
        EXPECT_EQ(markerGone(), c.counter != nullptr);
        EXPECT_EQ(wrecks(), 1);

        // A Ref turns false once its object is destroyed, which the plain pointer could not show.
        const Ref<GameObject> gone(object);
        step();
        EXPECT_FALSE(gone) << "the target is destroyed";
        // Without this the next case would count two wrecks; the step below lets the removal take
        // effect.
        for (const auto& g : engine_->objects())
            if (g && g->name == "Wreck") engine::Object::Destroy(g.get());
        step();
    }
    EXPECT_TRUE(errorLines().empty());
}

// Half of an odd maximum is cut down to a whole number before the comparison.
TEST_F(DamageManagers, TheFireStartsOnlyBelowHalfTheStartingHitPointsCutToAWholeNumber) {
    // For 101 the half is 50.5, cut to 50: a hit of 51 leaves 50, which is not below it, and 52
    // leaves 49, which is. For 100 the half is also 50, so 51 is already enough.
    struct Case {
        int hp, damage;
        bool burns;
    } cases[] = {{100, 50, false}, {100, 51, true}, {101, 51, false}, {101, 52, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hp) + " hit for " + std::to_string(c.damage));
        target(c.hp);
        step();
        hit(c.damage);
        EXPECT_EQ(fire->isPlaying(), c.burns);
        object->SetActive(false);
    }
}

// Once a receiver is at 0 or below it is dead: a later hit before it is removed must not tell, count
// or wreck it a second time.
TEST_F(DamageManagers, ADeadReceiverTakesNoMoreHitsInTheFrameItDies) {
    // In the first case 100 falls to 40 and then 0, and the 10 and 5 are ignored. In the second,
    // 30 falls to -20 and stays there: it is not raised to 0, and a second 50 would have made it
    // -70.
    struct Case {
        const char* name;
        int hp;
        std::vector<int> hits;
        int finalHp;
    } cases[] = {{"brought to exactly 0, then hit again", 100, {60, 40, 10, 5}, 0},
                 {"two hits of 50 on 30", 30, {50, 50}, -20}};
    game::LevelSelectionManager::levelnumber = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetInt(game::PrefKeys::EnemiesPlane, 0);
        DamageManager& d = target(c.hp);
        step();
        const int lines = lineCount("Debugggg");
        // No step runs between the hits, so the dead target is still in the scene to receive the
        // later ones.
        for (int damage : c.hits) hit(damage);
        EXPECT_EQ(d.HP, c.finalHp);
        EXPECT_EQ(lineCount("Debugggg"), lines + 1);
        EXPECT_EQ(log->killers.size(), 1u);
        EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::EnemiesPlane), 1);
        EXPECT_EQ(wrecks(), 1);
        step();
        for (const auto& g : engine_->objects())
            if (g && g->name == "Wreck") engine::Object::Destroy(g.get());
        step();
    }
}

TEST_F(DamageManagers, TheWreckCarriesOnAtTheTargetsSpeedAndTumbles) {
    DamageManager& d = target(10);
    auto& body = object->AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    object->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    step();
    body.SetVelocity({0, 0, 12});
    // Taken at the moment of death and compared before the next step, since the wreck then moves
    // on at 12 units a second.
    const Vector3 where = object->transform().position();
    d.ApplyDamage(DamagePackage{10, {}});
    ASSERT_EQ(wrecks(), 1);
    GameObject* wreck = nullptr;
    for (const auto& g : engine_->objects())
        if (g && g->name == "Wreck") wreck = g.get();
    EXPECT_TRUE(engine::Mathf::Approximately(wreck->transform().position(), where));
    EXPECT_LT(engine::Quaternion::Angle(wreck->transform().rotation(), engine::Quaternion::Euler(0, 90, 0)),
              0.01f);
    ASSERT_EQ(log->killers.size(), 1u);
    EXPECT_EQ(log->killers[0], nullptr) << "a hit that names nobody kills with no killer";
    step();
    // The velocity is along world z although the target faces along x, so it must be carried over
    // unturned. The tumble is only required to be above zero.
    auto* wreckBody = wreck->GetComponent<engine::Rigidbody>();
    EXPECT_NEAR(wreckBody->velocity().z, 12, 1e-3);
    EXPECT_GT(wreckBody->angularVelocity().magnitude(), 0.0f);
}

TEST_F(DamageManagers, EachHitPlaysOneOfItsSoundsWhereTheTargetIs) {
    auto thud = std::make_unique<engine::AudioClip>("Thud");
    auto clang = std::make_unique<engine::AudioClip>("Clang");
    DamageManager& d = target(100);
    d.HitSound = {thud.get(), clang.get()};
    step();
    auto& audio = engine().system<engine::AudioSystem>();
    audio.clearPlayed();
    // Twenty hits of 1 leave 80 hit points, so no death mixes in. With an even pick between two
    // clips, twenty alike would come up about once in 500,000 runs.
    for (int i = 0; i < 20; ++i) hit(1);
    ASSERT_EQ(audio.played().size(), 20u);
    int thuds = 0;
    for (const auto& played : audio.played()) {
        EXPECT_EQ(played.kind, engine::AudioPlayKind::AtPoint);
        ASSERT_TRUE(played.source);
        EXPECT_EQ(played.source->transform().position(), Vector3(3, 1, -2));
        thuds += played.clip == "Thud";
    }
    EXPECT_GT(thuds, 0);
    EXPECT_LT(thuds, 20);
}

// The enemy aircraft's own reaction comes between the notice and the death.
TEST_F(DamageManagers, AnEnemyAircraftSaysYesWhenItsReceiverDies) {
    // Built without target(), so it is given no marker, fire or wreck template, and the last check
    // wants no error for that. The hit of 25 takes 20 to -5.
    GameObject& plane = make("EnemyPlane");
    plane.AddComponent<game::EnemyDead>();
    DamageManager& d = plane.AddComponent<DamageManager>();
    d.HP = 20;
    step();
    const std::size_t before = debugLines().size();
    Hits::ApplyDamage(plane, DamagePackage{25, Ref<GameObject>(shooter)});
    EXPECT_EQ(std::vector<std::string>(debugLines().begin() + before, debugLines().end()),
              (std::vector<std::string>{"Debugggg", "yes", "Debug"}));
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
