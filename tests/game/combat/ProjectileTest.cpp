/*
 * Checks what two projectile classes do at start, in flight and on impact. Many hits are made by
 * hand: shoot() builds a shot and runs its first frame, target() builds a body that records what
 * it receives, and strike() passes an assembled collision straight to OnCollisionEnter. The last
 * test leaves the contacts to the physics. Results are read from health routes, log lines, played
 * sounds and counts of objects by name. The form flags are static members of ShootScript, so tests
 * that depend on them set them before the hit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/combat/ProjectileMoveScript.h"
#include "game/combat/ProjectileMoveScript1.h"
#include "game/forms/ShootScript.h"
#include "game/shared/Hits.h"
#include "platform/animation/Animator.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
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

// RobotComingBackFromCar is the overlap in which the robot and car flags are both set; a hit on
// the player then runs the car branch and the robot branch.
enum class Form { Robot, Car, Jet, RobotComingBackFromCar };

// Writes all three flags each time, so nothing remains of the form a previous case chose.
void setForm(Form form) {
    ShootScript::isrobo = form == Form::Robot || form == Form::RobotComingBackFromCar;
    ShootScript::iscaractive = form == Form::Car || form == Form::RobotComingBackFromCar;
    ShootScript::isJetactive = form == Form::Jet;
}

// Projectiles against bodies whose every ChangeHealth() route is recorded; the program's own
// receivers come back afterwards.
class ProjectileTest : public testing_support::GameTest {
  protected:
    // Runs the hit table on fresh shots of one class: its jet line, and what a hit costs the robot.
    template <class Shot>
    void runHitTable(const std::string& jetLine, float robotLoses);

    // The templates differ in where the particle system sits: on the root of Burst, on a child of
    // Flash, nowhere in Dud. The durations of 0.5 s and 0.3 s are the lifetimes the tests expect
    // of the spawned copies.
    ProjectileTest() {
        addTemplate("Burst", R"({"name": "Burst", "components": [{"type": "ParticleSystem",
                                 "main": {"duration": 0.5, "loop": false}}]})");
        addTemplate("Flash", R"({"name": "Flash", "children": [{"name": "Sparks", "components": [
                                 {"type": "ParticleSystem", "main": {"duration": 0.3, "loop": false}}]}]})");
        addTemplate("Dud", R"({"name": "Dud"})");
    }

    engine::Template* addTemplate(const std::string& name, const std::string& json) {
        std::string error;
        auto& assets = engine().system<engine::SceneManager>().assets();
        EXPECT_TRUE(assets.addTemplate(name, json, error)) << error;
        return assets.findTemplate(name, error);
    }
    engine::Template* findTemplate(const std::string& name) {
        std::string error;
        return engine().system<engine::SceneManager>().assets().findTemplate(name, error);
    }

    // A shot at the position facing +z, started (its first frame has run).
    template <class Shot>
    Shot& shoot(Vector3 position, float speed, engine::Quaternion rotation = engine::Quaternion::identity()) {
        GameObject& go = make("Shot");
        go.SetTag("Bullet");
        go.transform().SetPositionAndRotation(position, rotation);
        go.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
        auto& body = go.AddComponent<engine::Rigidbody>();
        // Without gravity the path comes from the projectile script alone, which the flight
        // distances depend on.
        body.SetUseGravity(false);
        body.SetMass(0.05f);
        // Keeps the source silent on its own, so that the sounds listed by the audio system are
        // those the script started.
        go.AddComponent<engine::AudioSource>().playOnAwake = false;
        Shot& shot = go.AddComponent<Shot>();
        // These fields go in before the step() below, which runs the shot's start.
        shot.speed = speed;
        shot.hitPrefab = findTemplate("Burst");
        shot.hitSFX = hitClip.get();
        step();
        return shot;
    }

    // A target body with every receiver; struck is the body itself or, given a tag, a part of it.
    GameObject& target(const char* bodyTag, Vector3 position = {0, 0, 50}) {
        GameObject& body = make("Target");
        body.SetTag(bodyTag);
        body.transform().SetPosition(position);
        // Health writes down the ChangeHealth() routes, the Animator keeps the recoil trigger, and
        // the ThirdPersonController holds the health that a robot hit takes from. The default
        // place, 50 units ahead, keeps the body clear of the shot, so that contact comes from
        // strike().
        body.AddComponent<Health>();
        body.AddComponent<engine::Animator>();
        body.AddComponent<engine::CharacterController>();
        body.AddComponent<engine::ThirdPersonController>();
        return body;
    }
    // A part has its own tag and collider under the body, which lets a row tell a check on the
    // struck object from a check on the body.
    GameObject& part(GameObject& body, const char* tag) {
        GameObject& p = make("Part", &body.transform());
        p.SetTag(tag);
        p.AddComponent<engine::BoxCollider>();
        return p;
    }

    // The collision the physics would report for the struck collider, touching at point.
    static void strike(game::ProjectileFlight& shot, GameObject& struck, GameObject& body,
                       Vector3 point = {0, 0, 1}, Vector3 normal = {0, 0, -1}) {
        // collider belongs to the struck object, while gameObject and transform belong to the
        // body; for a part these are two objects with different tags. The call at the end is
        // direct, so a failure in the shot reaches the test unless it is wrapped in guarded().
        engine::Collision collision;
        collision.collider = struck.GetComponent<engine::Collider>();
        collision.gameObject = &body;
        collision.transform = &body.transform();
        collision.contacts = {{point, normal, 0.0f}};
        shot.OnCollisionEnter(collision);
    }

    // Spawned copies keep the name of their template, so "Burst" counts the bursts alive at this
    // moment.
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& g : engine_->objects())
            if (g->name == name) ++n;
        return n;
    }
    GameObject* first(const std::string& name) const {
        for (const auto& g : engine_->objects())
            if (g->name == name) return g.get();
        return nullptr;
    }
    // The argument is a size of debugLines() taken earlier, so the result is what was written
    // since then.
    std::vector<std::string> linesSince(std::size_t from) const {
        return {debugLines().begin() + static_cast<std::ptrdiff_t>(from), debugLines().end()};
    }

    // Clips outlive the engine whose sources point at them.
    std::unique_ptr<engine::AudioClip> shotClip = std::make_unique<engine::AudioClip>("Shot");
    std::unique_ptr<engine::AudioClip> hitClip = std::make_unique<engine::AudioClip>("Bang");

  private:
    testing_support::RecordedHealthRoutes routes_;
};

// One hit on a struck object: who is tagged what, the form, and what each class makes of it.
struct HitCase {
    const char* name;
    const char* struckTag;
    const char* bodyTag;  // null: the struck object is the body
    Form form;
    // Expected routes in the order recorded; an empty list means that no ChangeHealth() may be
    // called.
    std::vector<HealthRoute> routes;
    std::vector<std::string> lines;
    bool recoil;
};

// The place of the tag matters: EnemyCars has to be on the struck object and EnemyCars12 on the
// body, and the reverse of each has no effect. The jet line is a parameter because the two classes
// print different text there. The last row expects two lines but one route, as the robot's loss
// goes to its controller and not through Health.
std::vector<HitCase> hitTable(const std::string& jetLine) {
    return {
        {"enemy car", "EnemyCars", nullptr, Form::Robot, {HealthRoute::EnemyCars}, {}, false},
        {"enemy car body tag only", "Untagged", "EnemyCars", Form::Robot, {}, {}, false},
        {"second car kind on the body",
         "Untagged",
         "EnemyCars12",
         Form::Robot,
         {HealthRoute::EnemyCars12},
         {},
         false},
        {"second car kind on a part only", "EnemyCars12", "Untagged", Form::Robot, {}, {}, false},
        {"helicopter", "helicopter", nullptr, Form::Car, {HealthRoute::helicopter}, {}, false},
        {"gangster", "Gangster", nullptr, Form::Robot, {HealthRoute::Gangster}, {"HitsEnemy"}, false},
        {"walker", "Enemy1", nullptr, Form::Jet, {HealthRoute::Enemy1}, {}, false},
        {"enemy robot", "Enemy", nullptr, Form::Robot, {}, {}, true},
        {"walker without a handler", "Enemy2", nullptr, Form::Robot, {}, {}, false},
        {"player in car form",
         "Player",
         nullptr,
         Form::Car,
         {HealthRoute::PlayerCar},
         {"EHlo i amt the player car"},
         false},
        {"player in jet form", "Player", nullptr, Form::Jet, {HealthRoute::PlayerJet}, {jetLine}, false},
        {"player in robot form", "Player", nullptr, Form::Robot, {}, {"EHlo i amt the player robot"}, false},
        {"player coming back from the car",
         "Player",
         nullptr,
         Form::RobotComingBackFromCar,
         {HealthRoute::PlayerCar},
         {"EHlo i amt the player car", "EHlo i amt the player robot"},
         false},
    };
}

// Each row gets a fresh shot, because the first impact uses a shot up: a second contact makes no
// burst, and the object is gone a frame later.
template <class Shot>
void ProjectileTest::runHitTable(const std::string& jetLine, float robotLoses) {
    for (const HitCase& c : hitTable(jetLine)) {
        SCOPED_TRACE(c.name);
        auto& shot = shoot<Shot>({0, 0, 0}, 0.0f);
        GameObject& body = target(c.bodyTag ? c.bodyTag : c.struckTag);
        GameObject& struck = c.bodyTag ? part(body, c.struckTag) : body;
        setForm(c.form);
        // Both are baselines. Bursts of earlier rows may still be alive and the debug lines keep
        // growing, so a row compares only what it added.
        const int bursts = count("Burst");
        const std::size_t before = debugLines().size();
        strike(shot, struck, body);
        EXPECT_EQ(body.GetComponent<Health>()->taken, c.routes);
        EXPECT_EQ(linesSince(before), c.lines);
        EXPECT_EQ(body.GetComponent<engine::Animator>()->IsTriggerSet("HitRecoil"), c.recoil);
        // isrobo is also set while coming back from the car, so that row expects the loss too: 100
        // - 5 = 95 for the homing shot, 100 for the straight one.
        const bool robotHit = std::string(c.struckTag) == "Player" && ShootScript::isrobo;
        EXPECT_EQ(body.GetComponent<engine::ThirdPersonController>()->currentHealth,
                  100.0f - (robotHit ? robotLoses : 0.0f));
        EXPECT_TRUE(shot.collided);
        // Rows without a route expect a burst as well; it belongs to the impact and not to the
        // tag.
        EXPECT_EQ(count("Burst"), bursts + 1);
        engine::Object::Destroy(&body);
        step();
    }
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

TEST_F(ProjectileTest, StraightShotHitTable) {
    runHitTable<game::ProjectileMoveScript1>("EHlo i amt the player car", 0.0f);
}

TEST_F(ProjectileTest, HomingShotHitTable) {
    runHitTable<game::ProjectileMoveScript>("EHlo i amt the player animal", 5.0f);
}

// Bullets pass each other: no impact, yet the report runs (and a bullet answers to no row).
TEST_F(ProjectileTest, ABulletIsNoImpactAndASecondContactReportsWithoutASecondBurst) {
    auto& shot = shoot<game::ProjectileMoveScript1>({0, 0, 0}, 10.0f);
    GameObject& other = target("Bullet");
    strike(shot, other, other);
    EXPECT_FALSE(shot.collided);
    EXPECT_EQ(count("Burst"), 0);
    EXPECT_FALSE(shot.GetComponent<engine::Rigidbody>()->isKinematic());

    // The bullet left the shot unspent, so the car is its first impact and the walker a second
    // contact in the same frame. Both get their ChangeHealth(), while burst, sound and stop happen
    // once.
    GameObject& car = target("EnemyCars");
    GameObject& walker = target("Enemy1");
    strike(shot, car, car);
    strike(shot, walker, walker);
    EXPECT_EQ(car.GetComponent<Health>()->taken, std::vector{HealthRoute::EnemyCars});
    EXPECT_EQ(walker.GetComponent<Health>()->taken, std::vector{HealthRoute::Enemy1});
    EXPECT_EQ(count("Burst"), 1);
    const auto& played = engine().system<engine::AudioSystem>().played();
    EXPECT_EQ(std::count_if(played.begin(), played.end(), [](const auto& p) { return p.clip == "Bang"; }), 1);
    EXPECT_EQ(shot.speed, 0.0f);
    EXPECT_TRUE(shot.GetComponent<engine::Rigidbody>()->isKinematic());
    step();
    EXPECT_EQ(count("Shot"), 0) << "gone the frame after its impact";
}

TEST_F(ProjectileTest, ATaggedBodyWithoutItsReceiverEndsTheReportThereWithOneErrorLine) {
    auto& shot = shoot<game::ProjectileMoveScript1>({0, 0, 0}, 0.0f);
    GameObject& gangster = make("Gangster");
    gangster.SetTag("Gangster");
    gangster.AddComponent<engine::BoxCollider>();
    const std::size_t before = debugLines().size();
    // guarded() catches the failure and logs it under the given callback name. The body has the
    // Gangster tag but no Health, so the report finds no receiver.
    engine().guarded(&shot, "OnCollisionEnter", [&] { strike(shot, gangster, gangster); });
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_NE(errorLines()[0].find("OnCollisionEnter"), std::string::npos) << errorLines()[0];
    EXPECT_TRUE(linesSince(before).empty()) << "no \"HitsEnemy\" after the missing receiver";
    EXPECT_EQ(count("Burst"), 1) << "the impact comes before the report";
}

// A trail list with a hole left by a trail destroyed early: the impact still goes all the way.
TEST_F(ProjectileTest, AStraightShotSkipsAnEmptyTrailAndFinishesItsImpact) {
    auto& shot = shoot<game::ProjectileMoveScript1>({0, 0, 0}, 0.0f);
    std::vector<GameObject*> kept;
    for (const char* name : {"TrailA", "Gone", "TrailB"}) {
        GameObject& trail = make(name, &shot.transform());
        // Half a unit behind a shot at the origin, so after detaching the world position must
        // still read (0, 0, -0.5).
        trail.transform().SetLocalPosition({0, 0, -0.5f});
        auto& system = trail.AddComponent<engine::ParticleSystem>();
        // The expected life of a detached trail is its duration plus the longest particle life:
        // 1.0 + 0.6 = 1.6 s.
        system.main.duration = 1.0f;
        system.main.startLifetime = {0.2f, 0.6f};
        shot.trails.emplace_back(&trail);
        if (std::string(name) != "Gone") kept.push_back(&trail);
    }
    // The entry stays in the list while its Ref turns empty after the step. The impact has to pass
    // over slot 1 and still reach TrailB in slot 2.
    engine::Object::Destroy(shot.trails[1].get());
    step();
    ASSERT_TRUE(shot.trails[1].empty());
    GameObject& car = target("EnemyCars");
    strike(shot, car, car);
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
    for (GameObject* trail : kept) {
        SCOPED_TRACE(trail->name);
        // A trail still parented to the shot would be destroyed together with it.
        EXPECT_EQ(trail->transform().parent(), nullptr);
        EXPECT_EQ(trail->transform().position(), Vector3(0, 0, -0.5f)) << "left where it was";
        EXPECT_FALSE(trail->GetComponent<engine::ParticleSystem>()->isEmitting());
    }
    EXPECT_TRUE(shot.GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_EQ(count("Burst"), 1);
    EXPECT_EQ(car.GetComponent<Health>()->taken, std::vector{HealthRoute::EnemyCars});
    step();
    EXPECT_EQ(count("Shot"), 0);
    // One frame and 1.54 s fall just short of 1.6 s; the 0.06 s that follow go past it.
    runFor(1.54);
    EXPECT_EQ(count("TrailA"), 1) << "a trail lives out its duration and its longest particle";
    runFor(0.06);
    EXPECT_EQ(count("TrailA") + count("TrailB"), 0);
}

TEST_F(ProjectileTest, TheBurstStandsOnTheContactFacingAwayFromTheSurfaceForItsDuration) {
    auto& shot = shoot<game::ProjectileMoveScript>({0, 0, 0}, 0.0f);
    GameObject& wall = target("Untagged");
    // The burst's up axis should follow the normal to +x. Left unrotated, it would point to +y and
    // up().x would be 0.
    strike(shot, wall, wall, {1, 2, 3}, {1, 0, 0});
    GameObject* burst = first("Burst");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform().position(), Vector3(1, 2, 3));
    EXPECT_NEAR(burst->transform().up().x, 1.0f, 1e-5f);
    // The burst lasts 0.5 s: still there at 0.48 s, gone by 0.52 s.
    runFor(0.48);
    EXPECT_EQ(count("Burst"), 1);
    runFor(0.04);
    EXPECT_EQ(count("Burst"), 0);
}

TEST_F(ProjectileTest, AtStartTheSpreadIsDrawnAndTheFlashPointsAlongItAndTheShotSounds) {
    // A fixed seed repeats the same spread on each run, so the check for a non-zero offset cannot
    // fail by chance.
    engine::Random::InitState(7);
    GameObject& go = make("Shot");
    go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    go.AddComponent<engine::AudioSource>().playOnAwake = false;
    auto& shot = go.AddComponent<game::ProjectileMoveScript1>();
    // The start replaces this percentage by a spread: 1 - 90 / 100 = 0.1, which bounds the y and z
    // offsets while x stays 0.
    shot.accuracy = 90.0f;
    shot.muzzlePrefab = findTemplate("Flash");
    shot.shotSFX = shotClip.get();
    step();
    EXPECT_NEAR(shot.accuracy, 0.1f, 1e-6f);
    EXPECT_EQ(shot.offset.x, 0.0f);
    EXPECT_LE(std::abs(shot.offset.y), 0.1f);
    EXPECT_LE(std::abs(shot.offset.z), 0.1f);
    EXPECT_NE(shot.offset, Vector3::zero());
    GameObject* flash = first("Flash");
    ASSERT_NE(flash, nullptr);
    // The shot faces +z, so it flies along (0, 0, 1) plus the offset, brought back to length 1.
    const Vector3 along = (Vector3::forward() + shot.offset).normalized();
    EXPECT_NEAR(Vector3::Distance(flash->transform().forward(), along), 0.0f, 1e-5f);
    const auto& played = engine().system<engine::AudioSystem>().played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "Shot");
    EXPECT_EQ(played[0].kind, engine::AudioPlayKind::OneShot);
    runFor(0.32);
    EXPECT_EQ(count("Flash"), 0) << "gone after its child's duration";

    // At the default accuracy of 100 the offset is zero and the field keeps its value instead of
    // turning into a spread.
    GameObject& straight = make("True");
    straight.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    auto& exact = straight.AddComponent<game::ProjectileMoveScript1>();
    step();
    EXPECT_EQ(exact.offset, Vector3::zero());
    EXPECT_EQ(exact.accuracy, 100.0f);
}

TEST_F(ProjectileTest, AFlashWithoutParticlesEndsTheStartBeforeTheSound) {
    GameObject& go = make("Shot");
    go.AddComponent<engine::AudioSource>().playOnAwake = false;
    auto& shot = go.AddComponent<game::ProjectileMoveScript1>();
    // Dud has no particle system to take a duration from, so the start fails at the flash and the
    // clip that comes after it is not played.
    shot.muzzlePrefab = findTemplate("Dud");
    shot.shotSFX = shotClip.get();
    step();
    EXPECT_EQ(errorLines().size(), 1u);
    EXPECT_TRUE(engine().system<engine::AudioSystem>().played().empty());
}

TEST_F(ProjectileTest, StraightFlightCoversSpeedTimesTimeAlongForward) {
    auto& shot = shoot<game::ProjectileMoveScript1>({0, 1, 0}, 10.0f, engine::Quaternion::Euler(0, 90, 0));
    const Vector3 start = shot.transform().position();
    runFor(1.0);
    const Vector3 moved = shot.transform().position() - start;
    // 10 units per second for 1 s give 10. One physics step covers 10 * 0.02 = 0.2, which the
    // tolerance of 0.21 allows for.
    EXPECT_NEAR(moved.x, 10.0f, 0.21f) << "one step short or long at most";
    EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-4f);
}

// The homing step is the frame time at start times 50: a sixtieth of a second gives 0.83 units.
TEST_F(ProjectileTest, HomingClosesItsStepEachPhysicsStepAndGoesWithoutAPlayer) {
    // The player has to exist before the first frame, as a homing shot that finds none removes
    // itself.
    GameObject& player = make("Robot");
    player.SetTag("Player");
    player.transform().SetPosition({0, 0, 100});
    GameObject& go = make("Shot");
    go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    auto& shot = go.AddComponent<game::ProjectileMoveScript>();
    shot.speed = 1.0f;
    step(1.0 / 60.0);
    EXPECT_NEAR(shot.step, 50.0f / 60.0f, 1e-5f);
    const float z = go.transform().position().z;
    // This frame lasts 0.02 s, which would give 0.02 * 50 = 1 unit if the step were worked out
    // anew. The shot still moves 0.83, so the value from the start holds.
    step(0.02);
    EXPECT_NEAR(go.transform().position().z - z, 50.0f / 60.0f, 1e-4f);
    EXPECT_EQ(debugLines().back(), "Yes i am here player hit");

    engine::Object::Destroy(&player);
    // Two frames leave time for both removals, the player's and then the shot's.
    step(0.02);
    step(0.02);
    EXPECT_EQ(debugLines().back(), "Yes i am here");
    EXPECT_EQ(count("Shot"), 0);
}

// What the physics reports when a flying shot meets a wall, the robot's character or a car body.
TEST_F(ProjectileTest, ShotsStrikeWallsTheRobotAndCarsThroughThePhysics) {
    struct Case {
        const char* name;
        Form form;
        bool homing;
        std::vector<HealthRoute> routes;
        float robotHealth;
    };
    for (const Case& c : {Case{"wall", Form::Robot, false, {HealthRoute::EnemyCars}, 100.0f},
                          Case{"robot", Form::Robot, true, {}, 95.0f},
                          Case{"car", Form::Car, false, {HealthRoute::PlayerCar}, 100.0f}}) {
        SCOPED_TRACE(c.name);
        setForm(c.form);
        GameObject& thing = make("Thing");
        // Six units ahead at the height of the shot: at 20 units per second the straight one needs
        // 0.3 s, well inside the simulated second. The homing one arrives at speed 1 because it
        // takes its step on each physics step.
        thing.transform().SetPosition({0, 1, 6});
        auto& health = thing.AddComponent<Health>();
        GameObject* robot = nullptr;
        if (std::string(c.name) == "wall") {
            thing.SetTag("EnemyCars");
            thing.AddComponent<engine::BoxCollider>().SetSize({4, 4, 0.3f});
        } else if (std::string(c.name) == "robot") {
            thing.SetTag("Player");
            thing.AddComponent<engine::CharacterController>();
            robot = &thing;
            // There is no floor here, so with gravity the robot would fall while the shot is on
            // its way.
            thing.AddComponent<engine::ThirdPersonController>().gravity = 0.0f;
        } else {
            thing.SetTag("Player");
            thing.AddComponent<engine::BoxCollider>().SetSize({2, 1, 4});
            thing.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        }
        if (c.homing)
            shoot<game::ProjectileMoveScript>({0, 1, 0}, 1.0f);
        else
            shoot<game::ProjectileMoveScript1>({0, 1, 0}, 20.0f);
        runFor(1.0);
        // The comparison is exact, so a second contact report from the same shot would fail it.
        EXPECT_EQ(health.taken, c.routes);
        EXPECT_EQ(count("Shot"), 0);
        if (robot) {
            EXPECT_EQ(robot->GetComponent<engine::ThirdPersonController>()->currentHealth, c.robotHealth);
        }
        engine::Object::Destroy(&thing);
        // Longer than the 0.5 s of a burst, so the old target and the burst are gone before the
        // next thing takes the same place.
        runFor(0.6);
    }
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

}  // namespace
