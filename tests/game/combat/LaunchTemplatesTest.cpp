/*
 * Launches the shipped shot, torpedo and turret templates in running physics and checks what they
 * hit and what they leave behind. Tagged boxes serve as targets, and the HealthTaken on them lists
 * the health route of each hit, so comparing the list also checks the number of hits. Effects are
 * found by name among the engine's objects, and sounds in the audio system's play records. The
 * runs are timed so that short-lived objects are seen both present and gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/firemanager1.h"
#include "game/forms/ShootScript.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "tests/support/GameTest.h"
#include "tests/support/RecordedHealthRoutes.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using game::HealthRoute;
using testing_support::HealthTaken;

// The shipped shot, torpedo and turret templates flying in the engine's physics at tagged boxes.
class LaunchTemplatesTest : public testing_support::GameTest {
  protected:
    LaunchTemplatesTest() : GameTest(engine::EngineOptions{.contentRoot = IRONSHIFT_CONTENT_DIR}) {}

    engine::Template& shipped(const std::string& name) {
        std::string error;
        engine::Template* t = engine().system<engine::SceneManager>().assets().findTemplate(name, error);
        EXPECT_NE(t, nullptr) << error;
        return *t;
    }
    // A tagged box across +z with its near face at z.
    GameObject& box(const char* tag, float z, Vector3 size = {3, 3, 0.4f}) {
        GameObject& b = make("Box");
        b.SetTag(tag);
        // The centre sits half the depth behind the near face: z 12 with a depth of 0.3 gives
        // 12.15. The height of 1 matches the height at which the tests launch.
        b.transform().SetPosition({0, 1, z + size.z / 2});
        b.AddComponent<engine::BoxCollider>().SetSize(size);
        b.AddComponent<HealthTaken>();
        return b;
    }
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
    int plays(const std::string& clip) {
        int n = 0;
        for (const auto& p : engine().system<engine::AudioSystem>().played())
            if (p.clip == clip) ++n;
        return n;
    }

    testing_support::RecordedHealthRoutes routes;
};

TEST_F(LaunchTemplatesTest, TheRobotShotFliesIntoAThinWallAndLeavesItsTrailToFade) {
    GameObject& wall = box("EnemyCars", 12.0f, {3, 3, 0.3f});
    engine::Object::Instantiate(shipped("RobotShot"), {0, 1, 0}, Quaternion::identity());
    // One step is enough for the flash and the launch sound; a second later the flash is gone, so
    // it has to be counted here.
    step();
    EXPECT_EQ(count("MuzzleFlash"), 1);
    EXPECT_EQ(plays("LaunchShot"), 1);
    runFor(1.0);
    EXPECT_EQ(wall.GetComponent<HealthTaken>()->taken, std::vector{HealthRoute::EnemyCars});
    EXPECT_EQ(count("RobotShot"), 0);
    EXPECT_EQ(count("MuzzleFlash"), 0);
    EXPECT_EQ(plays("LaunchImpact"), 1);
    // The shot is gone by now, so its trail must have been detached and stopped short of the
    // wall's face at z 12 to fade by itself.
    GameObject* trail = first("Trail");
    ASSERT_NE(trail, nullptr) << "the trail outlives its shot";
    EXPECT_EQ(trail->transform().parent(), nullptr);
    EXPECT_LT(trail->transform().position().z, 12.0f);
    EXPECT_FALSE(trail->GetComponent<engine::ParticleSystem>()->isEmitting());
    runFor(1.5);
    EXPECT_EQ(count("Trail"), 0);
    EXPECT_EQ(count("ImpactBurst"), 0);
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

TEST_F(LaunchTemplatesTest, ATorpedoExplodesOnTheFirstThingAheadAndOneThatMissesIsGoneInSixSeconds) {
    GameObject& car = box("EnemyCars", 20.0f);
    engine::Object::Instantiate(shipped("Torpedo"), {0, 1, 0}, Quaternion::identity());
    // Turned by 180 degrees, this one flies towards -z, where nothing stands, and so shows the
    // lifetime.
    engine::Object::Instantiate(shipped("Torpedo"), {0, 1, 0}, Quaternion::Euler(0, 180, 0));
    runFor(1.0);
    EXPECT_EQ(car.GetComponent<HealthTaken>()->taken, std::vector{HealthRoute::EnemyCars});
    EXPECT_EQ(count("Torpedo"), 1) << "the one flying away is still out";
    GameObject* explosion = first("Explosion");
    ASSERT_NE(explosion, nullptr);
    EXPECT_NEAR(explosion->transform().position().z, 20.0f, 1e-3f);
    // 1.0 + 5.1 = 6.1 s, just past the six seconds a torpedo may fly.
    runFor(5.1);
    EXPECT_EQ(count("Torpedo"), 0);
    EXPECT_EQ(count("Explosion"), 0);
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

TEST_F(LaunchTemplatesTest, APiercingTorpedoHurtsBothCarsOnItsWayOnDifferentFrames) {
    GameObject& nearCar = box("EnemyCars", 10.0f);
    GameObject& farCar = box("EnemyCars", 20.0f);
    engine::Object::Instantiate(shipped("PiercingTorpedo"), {0, 1, 0}, Quaternion::identity());
    runFor(1.5);
    // One entry per car shows that passing through a box is not counted twice.
    EXPECT_EQ(nearCar.GetComponent<HealthTaken>()->taken.size(), 1u);
    EXPECT_EQ(farCar.GetComponent<HealthTaken>()->taken.size(), 1u);
    EXPECT_EQ(count("PiercingTorpedo"), 1);
}

// The level wires the car and the jet and switches the turret on; its torpedoes then reach the car.
TEST_F(LaunchTemplatesTest, TheTurretTurnsToTheCarAndItsTorpedoesHitIt) {
    // These flags are static and so outlive any one scene; the test sets both rather than rely on
    // what ran before.
    game::ShootScript::isrobo = false;
    game::ShootScript::iscaractive = true;
    GameObject& car = box("Player", 0.0f, {2, 1.5f, 4});
    // Replaces the place that box chose. From the turret at x 0, z 0 the car is 45 degrees off +z,
    // so the x of the turret's forward direction must become sin 45 = sqrt(0.5), about 0.707.
    car.transform().SetPosition({25, 1, 25});
    GameObject& jet = make("Jet");
    jet.transform().SetPosition({0, 100, 0});
    GameObject& turretObject =
        engine::Object::Instantiate(shipped("Turret"), {0, 1, 0}, Quaternion::identity());
    auto* turret = turretObject.GetComponent<game::firemanager1>();
    ASSERT_NE(turret, nullptr);
    turret->dragon = &car;
    turret->jet = &jet;
    turret->SetEnabled(true);
    runFor(2.5);
    EXPECT_NEAR(turretObject.transform().forward().x, std::sqrt(0.5f), 1e-3f);
    EXPECT_EQ(car.GetComponent<HealthTaken>()->taken,
              (std::vector{HealthRoute::PlayerCar, HealthRoute::PlayerCar}))
        << "both torpedoes of the first volley";
    EXPECT_EQ(lineCount("EHlo i amt the player car"), 2);
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

}  // namespace
