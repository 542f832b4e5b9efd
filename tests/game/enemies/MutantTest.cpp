/*
 * Runs mutants and their thrown cannonballs in a live engine and checks the scene after a set
 * number of 0.02 s frames. The fixture supplies tagged physics bodies, templates built from JSON
 * and the player's form, which it sets through static flags of ShootScript. The tests place or
 * push bodies, step the engine, then look at transforms, log lines and which objects are left.
 * Whatever may be destroyed is watched through a Ref, which turns false once its object is gone.
 * Tests with several rows keep one scene, so a row switches off what could disturb the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/CannonMovement.h"
#include "game/enemies/MutantAttack.h"
#include "game/enemies/MutantHitting.h"
#include "game/forms/ShootScript.h"
#include "game/vehicles/CarScript.h"
#include "game/vehicles/CarScript1.h"
#include "game/vehicles/PlayerBody.h"
#include "platform/animation/Animator.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;
using game::ShootScript;

bool near(Vector3 a, Vector3 b, float within = 1e-3f) { return engine::Mathf::Approximately(a, b, within); }

class Mutants : public testing_support::GameTest {
  protected:
    // Bad JSON is reported with the loader's message and the lookup still runs: gtest's ASSERT
    // macros return without a value, so they cannot be used in a function that returns a pointer.
    engine::Template* addTemplate(const std::string& name, const std::string& json) {
        std::string error;
        auto& assets = engine().system<engine::SceneManager>().assets();
        EXPECT_TRUE(assets.addTemplate(name, json, error)) << error;
        return assets.findTemplate(name, error);
    }
    // A body under physics that moves at the given velocity, without gravity.
    GameObject& body(const std::string& name, const std::string& tag, Vector3 at, Vector3 velocity = {}) {
        GameObject& b = make(name);
        b.SetTag(tag);
        b.transform().SetPosition(at);
        b.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        auto& rb = b.AddComponent<engine::Rigidbody>();
        rb.SetUseGravity(false);
        rb.SetVelocity(velocity);
        return b;
    }
    // Gives the first active match, or null. Objects switched off by an earlier row are passed
    // over, so the same name can be used again in one scene.
    GameObject* find(const std::string& name) const {
        for (const auto& g : engine_->objects())
            if (g && g->name == name && g->activeInHierarchy()) return g.get();
        return nullptr;
    }
    // Car and jet may both be true, which one cannonball row needs; robot is true just when
    // neither is. The flags are static and outlast the objects of a row, so all three are set
    // together.
    void setForm(bool car, bool jet) {
        ShootScript::isrobo = !car && !jet;
        ShootScript::iscaractive = car;
        ShootScript::isJetactive = jet;
    }
};

TEST_F(Mutants, AMutantFacesThePlayerOnlyWhileThePlayerIsInsideItsVolume) {
    GameObject& mutant = make("Mutant");
    auto& volume = mutant.AddComponent<engine::BoxCollider>();
    // A side of 12 reaches 6 from the centre on each axis: the stranger at (-3, 0, 2) is inside
    // from the start, the player at x = 40 is outside, and (3, 4, 3) later puts the player inside.
    volume.SetSize({12, 12, 12});
    volume.SetIsTrigger(true);
    auto& attack = mutant.AddComponent<game::MutantAttack>();
    GameObject& stranger = body("Stranger", "Enemy", {-3, 0, 2});
    GameObject& player = body("Player", "Player", {40, 0, 0});
    runFor(0.1);
    EXPECT_FALSE(attack.lookatplayer) << "another body in the volume changes nothing";
    EXPECT_LT(Quaternion::Angle(mutant.transform().rotation(), Quaternion::identity()), 1e-3f);

    player.transform().SetPosition({3, 4, 3});
    runFor(0.06);
    EXPECT_TRUE(attack.lookatplayer);
    EXPECT_TRUE(near(mutant.transform().forward(), Vector3(3, 4, 3).normalized()))
        << "it faces the player, pitch included";

    player.transform().SetPosition({40, 0, 0});
    // Read after the player was moved away but before another frame runs, so this is still the
    // facing towards (3, 4, 3), which has to be kept.
    const Quaternion last = mutant.transform().rotation();
    runFor(0.1);
    EXPECT_FALSE(attack.lookatplayer);
    EXPECT_LT(Quaternion::Angle(mutant.transform().rotation(), last), 1e-3f);
    stranger.SetActive(false);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(Mutants, AnAttackThrowsTheCannonFromTheSpawnPointUnturnedAndRemovesItWithinFiveSeconds) {
    engine::Template* rock = addTemplate("Rock", R"({"name": "Rock"})");
    GameObject& mutant = make("Mutant");
    mutant.transform().SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 0));
    GameObject& hand = make("Hand", &mutant.transform());
    // The mutant's quarter turn carries the hand's local +z onto world +x, so 10 + 1.5 along x and
    // 2 up give the (11.5, 2, 0) expected below.
    hand.transform().SetLocalPosition({0, 2, 1.5f});
    auto& attack = mutant.AddComponent<game::MutantAttack>();
    attack.AttackSpawnPoint = hand;
    attack.CannonPrefab = rock;
    step();
    ASSERT_TRUE(attack.CallMethod("Attack")) << "the animation event calls it by name";
    GameObject* thrown = find("Rock");
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(attack.InstantiatedCannon.get(), thrown);
    EXPECT_TRUE(near(thrown->transform().position(), {11.5f, 2, 0}));
    EXPECT_EQ(thrown->transform().rotation(), Quaternion::identity());
    const Ref<GameObject> cannon(thrown);
    runFor(4.98);
    EXPECT_TRUE(cannon);
    runFor(0.04);
    EXPECT_FALSE(cannon);
}

// One step of 50 m/s per vehicle flag set; in robot form the ball stays put. Either way it lives a
// second from its first frame.
TEST_F(Mutants, ACannonballHomesOnceForEachVehicleFormAndLivesOneSecond) {
    struct Case {
        const char* name;
        bool car, jet;
        float playerZ;
        float afterOneFrame;
    } cases[] = {{"robot", false, false, 100, 0},
                 {"car", true, false, 100, 1},
                 {"jet", false, true, 100, 1},
                 {"both", true, true, 100, 2},
                 {"car, player close by", true, false, 0.5f, 0.5f}};
    // At 50 m/s a frame of 0.02 s covers 1 unit. Both flags together make two such moves, hence 2,
    // while a player only 0.5 away cuts the single move of the car row to 0.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setForm(c.car, c.jet);
        GameObject& player = make("Player");
        player.SetTag("Player");
        player.transform().SetPosition({0, 0, c.playerZ});
        GameObject& ball = make("Ball");
        auto& cannon = ball.AddComponent<game::CannonMovement>();
        step();
        EXPECT_EQ(cannon.Player.get(), &player);
        EXPECT_TRUE(near(ball.transform().position(), {0, 0, c.afterOneFrame})) << "never past the player";
        const Ref<GameObject> alive(&ball);
        // These are 49 frames after the first; the single step that follows is the fiftieth and
        // completes the second.
        runFor(0.98);
        EXPECT_TRUE(alive);
        step();
        EXPECT_FALSE(alive) << "gone one second after its first frame";
        // The next row makes another object tagged Player, and its ball has to find that one.
        player.SetActive(false);
    }
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(Mutants, ACannonballHurtsTheCarOrJetItStrikesAndShowsTheHitAtThePlayer) {
    struct Case {
        const char* name;
        bool jet;
        const char* line;
    } cases[] = {{"car", false, "yess im"}, {"jet", true, "yess im111"}};
    engine::Template* spark = addTemplate("Spark", R"({"name": "Spark"})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setForm(!c.jet, c.jet);
        GameObject& vehicle = body("Vehicle", "Player", {0, 0, 0});
        auto& bar = make("Bar").AddComponent<engine::Image>();
        // The cast on one arm gives both arms the type PlayerBody&, so health refers to the
        // component itself and sees the damage done to it.
        game::PlayerBody& health =
            c.jet ? static_cast<game::PlayerBody&>(vehicle.AddComponent<game::CarScript1>())
                  : vehicle.AddComponent<game::CarScript>();
        health.carhealthbar = bar;
        // The ball gets no velocity; homing brings it in at 1 unit a frame. Two radii of 0.5 touch
        // when the centres are 1 apart, so from z = -3 that takes about two of the ten frames
        // allowed.
        GameObject& ball = body("Ball", "Untagged", {0, 0, -3});
        auto& cannon = ball.AddComponent<game::CannonMovement>();
        cannon.playerHit = spark;
        cannon.hitParticless = make("HitMark");
        const std::size_t before = debugLines().size();
        const Ref<GameObject> thrown(&ball);
        for (int i = 0; i < 10 && thrown && thrown->activeSelf(); ++i) step();
        ASSERT_FALSE(thrown && thrown->activeSelf()) << "it hit and went";
        EXPECT_EQ(std::vector<std::string>(debugLines().begin() + before, debugLines().end()),
                  (std::vector<std::string>{"Player", c.line, "Player health is100"}));
        EXPECT_LT(health.PlayerHealth, 100);
        GameObject* shown = find("Spark");
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(near(shown->transform().position(), vehicle.transform().position()));
        const Ref<GameObject> effect(shown);
        runFor(1.02);
        EXPECT_FALSE(effect) << "the hit effect lasts a second";
        EXPECT_FALSE(thrown);
        vehicle.SetActive(false);
    }
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(Mutants, ACannonballThatStrikesAnythingElseJustGoes) {
    GameObject& wall = make("Wall");
    wall.transform().SetPosition({0, 0, 2});
    wall.AddComponent<engine::BoxCollider>().SetSize({4, 4, 1});
    // The wall's near face is at z = 1.5 and the ball's radius is 0.5, so they touch with the
    // ball's centre at z = 1. Its velocity alone covers 0.4 a frame and gets there in the third of
    // ten frames.
    GameObject& ball = body("Ball", "Untagged", {0, 0, 0}, {0, 0, 20});
    ball.AddComponent<game::CannonMovement>().playerHit = addTemplate("Spark", R"({"name": "Spark"})");
    const Ref<GameObject> thrown(&ball);
    runFor(0.2);
    EXPECT_FALSE(thrown);
    EXPECT_EQ(debugLines(), std::vector<std::string>{"Untagged"});
    EXPECT_EQ(find("Spark"), nullptr);
}

TEST_F(Mutants, AMutantRunIntoByThePlayerDiesWithItsEffect) {
    addTemplate("Splash", R"({"name": "Splash", "components": [
        {"type": "ParticleSystem", "main": {"duration": 0.5, "loop": false}}]})");
    engine::Template* brute = addTemplate("Brute", R"({"name": "Brute", "components": [
        {"type": "BoxCollider", "size": [2, 3, 2]},
        {"type": "Animator", "controller": {"states": [{"name": "Idle"}, {"name": "Death", "loop": false}]}},
        {"type": "MutantHitting", "HitParticles": "Splash"}]})");
    struct Case {
        const char* tag;
        bool dies;
    } cases[] = {{"Enemy", false}, {"Player", true}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        x += 20;
        GameObject& mutant = engine::Object::Instantiate(*brute, {x, 0, 0}, Quaternion::identity());
        GameObject& runner = body("Runner", c.tag, {x, 0, -3}, {0, 0, 10});
        const std::size_t before = debugLines().size();
        // The box starts at z = -1, so the runner touches it with its centre at -1.5. From -3 at
        // 10 m/s that takes 0.15 s, half of this run.
        runFor(0.3);
        auto* animator = mutant.GetComponent<engine::Animator>();
        EXPECT_EQ(animator->currentStateName(), c.dies ? "Death" : "Idle");
        GameObject* splash = find("Splash");
        EXPECT_EQ(splash != nullptr, c.dies);
        EXPECT_EQ(debugLines().size() > before, c.dies);
        if (c.dies) {
            EXPECT_EQ(debugLines()[before], "Hitted with Sword");
            EXPECT_TRUE(near(splash->transform().position(), {x, 0, 0}));
        }
        // The reference would dangle once the body is removed, so the Ref is asked instead. The
        // two runs below end 3.9 s and 4.4 s into the row, either side of the removal due near
        // 4.15 s.
        const Ref<GameObject> corpse(&mutant);
        runFor(3.6);
        EXPECT_TRUE(corpse);
        EXPECT_EQ(find("Splash"), nullptr) << "the effect goes after its 0.5 s";
        runFor(0.5);
        EXPECT_EQ(!corpse, c.dies) << "the body goes 4 s after the hit";
        runner.SetActive(false);
        if (corpse) corpse->SetActive(false);
    }
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
