/*
 * Checks what two kinds of torpedo do to an object that lies on the stretch they covered in one
 * frame. A test launches a torpedo at the origin, puts up walls, runs a frame, moves the torpedo
 * by hand and runs another, in which the hit is found and dealt with. Each wall carries recorders
 * for both ways of doing harm: the health route chosen by tag and form, and the damage call on the
 * root. TorpedoController explodes and goes at its hit, while TorpedoController1 flies on.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/enemies/TorpedoController.h"
#include "game/enemies/TorpedoController1.h"
#include "game/forms/ShootScript.h"
#include "game/shared/Hits.h"
#include "game/shared/IDamageable.h"
#include "platform/animation/Animator.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "tests/support/GameTest.h"
#include "tests/support/RecordedHealthRoutes.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using game::HealthRoute;
using game::ShootScript;
namespace Hits = game::Hits;

using Health = testing_support::HealthTaken;

// Stands in for a damageable ship: it keeps the arguments of each call and changes nothing, so a
// test can count the hits as well as read them.
class Hull : public engine::Behaviour, public game::IDamageable {
  public:
    void DoDamage(float damageValue, Vector3 hitPosition, Vector3 hitNormal, bool doLeak) override {
        hits.push_back({damageValue, hitPosition, hitNormal, doLeak});
    }
    struct Hit {
        float damage;
        Vector3 position, normal;
        bool leak;
    };
    std::vector<Hit> hits;
};

enum class Form { Robot, Car, Jet };

// Exactly one flag ends up true, whatever an earlier row left in these statics.
void setForm(Form form) {
    ShootScript::isrobo = form == Form::Robot;
    ShootScript::iscaractive = form == Form::Car;
    ShootScript::isJetactive = form == Form::Jet;
}

// Torpedoes flying +z from the origin at walls whose every ChangeHealth() route is recorded.
class TorpedoTest : public testing_support::GameTest {
  protected:
    TorpedoTest() {
        std::string error;
        auto& assets = engine().system<engine::SceneManager>().assets();
        EXPECT_TRUE(assets.addTemplate("Boom", R"({"name": "Boom"})", error)) << error;
        boom = assets.findTemplate("Boom", error);
    }

    template <class Torpedo>
    Torpedo& launch() {
        GameObject& go = make("Torpedo");
        auto& torpedo = go.AddComponent<Torpedo>();
        torpedo.damageValue = 25.0f;
        // Only the first class is given the explosion. With if constexpr the assignment is not
        // even compiled for the other, which therefore need not have such a member.
        if constexpr (std::is_same_v<Torpedo, game::TorpedoController>) torpedo.explosionPrefab = boom;
        return torpedo;
    }

    // A 1-unit-thick wall across the path with its front face at z, with a hull on its root.
    GameObject& wall(const char* tag, float z) {
        GameObject& root = make("Wall");
        root.SetTag(tag);
        // The box is centred on its object and 1 thick, so its centre goes half a unit behind the
        // face: z = 5 gives a wall from 5 to 6.
        root.transform().SetPosition({0, 0, z + 0.5f});
        root.AddComponent<engine::BoxCollider>().SetSize({4, 4, 1});
        root.AddComponent<Health>();
        root.AddComponent<engine::Animator>();
        root.AddComponent<Hull>();
        return root;
    }

    // One frame in which the torpedo jumps to z.
    static void flyTo(engine::Behaviour& torpedo, float z) { torpedo.transform().SetPosition({0, 0, z}); }

    int count(const std::string& name) const {
        int n = 0;
        for (const auto& g : engine_->objects())
            if (g->name == name) ++n;
        return n;
    }
    std::vector<std::string> linesSince(std::size_t from) const {
        return {debugLines().begin() + static_cast<std::ptrdiff_t>(from), debugLines().end()};
    }

    engine::Template* boom = nullptr;

  private:
    // As a member of the derived fixture it is built after the engine's fixture and destroyed
    // before it, so it is in place for the whole test body.
    testing_support::RecordedHealthRoutes routes_;
};

TEST_F(TorpedoTest, AHitInTheMiddleOfAThirtyUnitFrameCountsOnceAndExplodes) {
    auto& torpedo = launch<game::TorpedoController>();
    GameObject& car = wall("EnemyCars", 15.0f);
    step();
    // The wall fills only z = 15 to 16, so the torpedo is in front of it in one frame and far
    // behind it in the next. Testing the end position alone would miss it; the stretch between has
    // to be searched.
    flyTo(torpedo, 30.0f);
    step();
    EXPECT_EQ(car.GetComponent<Health>()->taken, std::vector{HealthRoute::EnemyCars});
    const auto& hits = car.GetComponent<Hull>()->hits;
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].damage, 25.0f);
    EXPECT_NEAR(hits[0].position.z, 15.0f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.z, -1.0f, 1e-4f);
    EXPECT_TRUE(hits[0].leak);
    EXPECT_EQ(count("Boom"), 1);
    EXPECT_EQ(count("Torpedo"), 0);
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

TEST_F(TorpedoTest, ATorpedoThatStaysPutCastsNothing) {
    launch<game::TorpedoController>();
    // The face is only 0.2 ahead, so a ray of some fixed length forward would probably meet it;
    // without movement there is no stretch to search.
    GameObject& car = wall("EnemyCars", 0.2f);
    step();
    step();
    EXPECT_TRUE(car.GetComponent<Health>()->taken.empty());
    EXPECT_TRUE(car.GetComponent<Hull>()->hits.empty());
    EXPECT_EQ(count("Torpedo"), 1);
}

// Rows by the tag of what the ray met and the player's form; the explosion and the damage follow
// every hit of the first class, whatever the tag.
TEST_F(TorpedoTest, HitTableOfBothClasses) {
    // The fields ending in 1 hold what TorpedoController1 is expected to do, the plain ones what
    // TorpedoController does. They part in two rows: only the first class harms a player in jet
    // form, and only the second sets the recoil trigger, on Enemy.
    struct Case {
        const char* tag;
        Form form;
        std::vector<HealthRoute> routes;
        std::vector<std::string> lines;
        std::vector<HealthRoute> routes1;
        std::vector<std::string> lines1;
        bool recoil1;
    };
    // This line is expected in jet form as well as in robot form; only the car has its own.
    const std::string robotLine = "EHlo i amt the player robot";
    const std::string carLine = "EHlo i amt the player car";
    for (const Case& c : {
             Case{
                 "EnemyCars", Form::Robot, {HealthRoute::EnemyCars}, {}, {HealthRoute::EnemyCars}, {}, false},
             Case{"EnemyCars12",
                  Form::Robot,
                  {HealthRoute::EnemyCars12},
                  {},
                  {HealthRoute::EnemyCars12},
                  {},
                  false},
             Case{"helicopter",
                  Form::Car,
                  {HealthRoute::helicopter},
                  {},
                  {HealthRoute::helicopter},
                  {},
                  false},
             Case{"Gangster",
                  Form::Robot,
                  {HealthRoute::Gangster},
                  {"HitsEnemy"},
                  {HealthRoute::Gangster},
                  {"HitsEnemy"},
                  false},
             Case{"Enemy1", Form::Jet, {HealthRoute::Enemy1}, {}, {HealthRoute::Enemy1}, {}, false},
             Case{"Player",
                  Form::Car,
                  {HealthRoute::PlayerCar},
                  {carLine},
                  {HealthRoute::PlayerCar},
                  {carLine},
                  false},
             Case{"Player", Form::Robot, {}, {robotLine}, {}, {robotLine}, false},
             Case{"Player", Form::Jet, {HealthRoute::PlayerJet}, {robotLine}, {}, {robotLine}, false},
             Case{"Enemy", Form::Robot, {}, {}, {}, {}, true},
             Case{"Enemy2", Form::Robot, {}, {}, {}, {}, false},
         }) {
        SCOPED_TRACE(std::string(c.tag) + " in form " + std::to_string(static_cast<int>(c.form)));
        setForm(c.form);
        for (bool piercing : {false, true}) {
            SCOPED_TRACE(piercing ? "TorpedoController1" : "TorpedoController");
            engine::Behaviour& torpedo =
                piercing ? static_cast<engine::Behaviour&>(launch<game::TorpedoController1>())
                         : launch<game::TorpedoController>();
            GameObject& target = wall(c.tag, 5.0f);
            step();
            const std::size_t before = debugLines().size();
            // Explosions of earlier rows may still be in the scene, so the check compares with
            // this number and not with zero.
            const int booms = count("Boom");
            flyTo(torpedo, 10.0f);
            step();
            EXPECT_EQ(target.GetComponent<Health>()->taken, piercing ? c.routes1 : c.routes);
            EXPECT_EQ(linesSince(before), piercing ? c.lines1 : c.lines);
            EXPECT_EQ(target.GetComponent<engine::Animator>()->IsTriggerSet("HitRecoil"),
                      piercing && c.recoil1);
            // Holds for Enemy2 too, which has no route and no line: the damage call does not
            // depend on the tag.
            EXPECT_EQ(target.GetComponent<Hull>()->hits.size(), 1u);
            EXPECT_EQ(count("Boom"), booms + (piercing ? 0 : 1));
            EXPECT_EQ(count("Torpedo"), piercing ? 1 : 0);
            // The next row puts its wall in the same place and expects an exact number of
            // torpedoes. The first class has removed its torpedo by now, so only the piercing one
            // is destroyed here, and the step lets both removals take effect.
            engine::Object::Destroy(&target);
            if (piercing) engine::Object::Destroy(&torpedo.gameObject());
            step();
        }
    }
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

// A ray that starts inside a collider does not see it, so the second car of one frame's stretch
// is behind the start of the next frame's ray.
TEST_F(TorpedoTest, APiercingTorpedoHurtsOnlyTheFirstOfTwoCarsInOneFrame) {
    auto& torpedo = launch<game::TorpedoController1>();
    GameObject& near = wall("EnemyCars", 5.0f);
    GameObject& far = wall("EnemyCars", 8.0f);
    step();
    // The first stretch, 0 to 12, crosses both cars, at 5 to 6 and 8 to 9, and counts the nearer.
    // The second runs from 12 to 20, so the far car is already behind it.
    flyTo(torpedo, 12.0f);
    step();
    flyTo(torpedo, 20.0f);
    step();
    EXPECT_EQ(near.GetComponent<Health>()->taken.size(), 1u);
    EXPECT_TRUE(far.GetComponent<Health>()->taken.empty());
    EXPECT_EQ(count("Torpedo"), 1) << "it flies on";
}

TEST_F(TorpedoTest, DamageGoesToTheRootOfWhatTheRayMet) {
    auto& torpedo = launch<game::TorpedoController1>();
    GameObject& ship = make("Ship");
    auto& hull = ship.AddComponent<Hull>();
    // The collider is on the child and the hull on its parent, so the hit arrives only if the
    // damage climbs to the root.
    GameObject& side = make("Side", &ship.transform());
    side.transform().SetPosition({0, 0, 5.5f});
    side.AddComponent<engine::BoxCollider>().SetSize({4, 4, 1});
    step();
    flyTo(torpedo, 10.0f);
    step();
    ASSERT_EQ(hull.hits.size(), 1u);
    EXPECT_NEAR(hull.hits[0].position.z, 5.0f, 1e-4f);
}

// One error line for the missing receiver, and the torpedo still does its damage and goes, rather
// than meeting the same object again every frame.
TEST_F(TorpedoTest, ATaggedObjectWithoutItsReceiverCostsOneErrorLineNotTheHit) {
    auto& torpedo = launch<game::TorpedoController>();
    // Built by hand because wall() would add the health component whose absence is tested here.
    GameObject& gangster = make("Gangster");
    gangster.SetTag("Gangster");
    gangster.transform().SetPosition({0, 0, 5.5f});
    gangster.AddComponent<engine::BoxCollider>().SetSize({4, 4, 1});
    auto& hull = gangster.AddComponent<Hull>();
    step();
    flyTo(torpedo, 10.0f);
    step();
    EXPECT_EQ(errorLines().size(), 1u);
    // In the table above this line follows a Gangster hit that found its receiver; here the failed
    // call keeps it from being logged, yet damage and explosion still come.
    EXPECT_EQ(lineCount("HitsEnemy"), 0);
    EXPECT_EQ(hull.hits.size(), 1u);
    EXPECT_EQ(count("Boom"), 1);
    EXPECT_EQ(count("Torpedo"), 0);
}

}  // namespace
