/*
 * Runs the enemy templates from the content directory instead of enemies assembled in code. Each
 * test places them by name over a wide ground box, and place() fills in the robot, shot and
 * torpedo references. The robot has no collider until robotArrives(), so the test decides when a
 * range is entered. One table takes each kind through waking and its first shot, and through hits
 * and death where it has a health route; separate tests follow the helicopter's fall, the
 * gangster's poses and the crocodile's attacks.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/combat/ProjectileLauncher.h"
#include "game/enemies/CrocodileHandler.h"
#include "game/enemies/EnemyVehicle.h"
#include "game/enemies/carAi1.h"
#include "game/enemies/carAiNew.h"
#include "game/enemies/gangstermanger.h"
#include "game/shared/Hits.h"
#include "game/shared/PrefKeys.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/math/Color.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/rendering/Decoration.h"
#include "platform/rendering/MeshRenderer.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::EnemyVehicle;
using game::HealthRoute;

// The shipped enemy templates on a stretch of ground, wired as the level wires them: the player's
// robot, a shot for the launchers and a torpedo.
class EnemyTemplates : public testing_support::GameTest {
  protected:
    EnemyTemplates() : GameTest(engine::EngineOptions{.contentRoot = IRONSHIFT_CONTENT_DIR}) {
        auto& assets = engine().system<engine::SceneManager>().assets();
        std::string error;
        // TestShot is the key for findTemplate(), while the objects made from it are named Shot.
        // copies() compares object names, so the table rows say Shot and Torpedo.
        EXPECT_TRUE(assets.addTemplate("TestShot",
                                       R"({"name": "Shot", "components": [{"type": "Decoration"}]})", error));
        EXPECT_TRUE(assets.addTemplate(
            "TestTorpedo", R"({"name": "Torpedo", "components": [{"type": "Decoration"}]})", error));
        shot = assets.findTemplate("TestShot", error);
        torpedo = assets.findTemplate("TestTorpedo", error);
        GameObject& ground = make("Ground");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0 and a row's height is
        // measured from the ground.
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>().SetSize({400, 1, 400});
        robot = &make("Robot");
        robot->transform().SetPosition({0, 1, 10});
    }
    GameObject& place(const std::string& name, Vector3 at) {
        std::string error;
        engine::Template* source = engine().system<engine::SceneManager>().assets().findTemplate(name, error);
        EXPECT_NE(source, nullptr) << error;
        GameObject& copy = engine::Object::Instantiate(*source, at, engine::Quaternion::identity());
        // Either lookup may find nothing, and that wiring is then skipped, so templates without a
        // vehicle or a launcher can be placed too.
        if (auto* k = copy.GetComponent<EnemyVehicle>()) {
            k->robot = robot;
            k->torpedoPrefab = torpedo;
        }
        if (auto* launcher = copy.GetComponent<game::ProjectileLauncher>()) launcher->VFXs = {shot};
        return copy;
    }
    // The robot's body becomes solid: it enters the volumes it stands in at the next step.
    void robotArrives() {
        // The tag is set before the collider exists, so the first contact is already the player's.
        robot->SetTag("Player");
        robot->AddComponent<engine::SphereCollider>();
        // Kinematic, so gravity does not pull it away from z = 10.
        robot->AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    }
    static int copies(const std::string& name) {
        int n = 0;
        for (engine::Decoration* d : engine::Object::FindObjectsOfType<engine::Decoration>())
            if (d->gameObject().name == name) ++n;
        return n;
    }

    engine::Template* shot = nullptr;
    engine::Template* torpedo = nullptr;
    GameObject* robot = nullptr;
};

struct TemplateRow {
    const char* name;
    const char* tag;
    bool wokenByRange;  // asleep until the player enters its range; otherwise awake when placed
    float height;       // placed this high
    const char* copy;
    // Live copies expected once the first shot is out; the Walker fires two at a time.
    int copiesPerShot;
    // Seconds from the robot's arrival to the first shot.
    double firstShot;
    // The route by which hits reach this kind; without one the stray hit and the death are not
    // tested.
    std::optional<HealthRoute> route;
    // How many hits are sent after waking, by the last of which it must be dead.
    int killingHit;
};

class EnemyTemplateFlow : public EnemyTemplates, public ::testing::WithParamInterface<TemplateRow> {};

TEST_P(EnemyTemplateFlow, PlacedAndWiredItWakesFiresAndDiesAsItsKind) {
    const TemplateRow& row = GetParam();
    GameObject& e = place(row.name, {0, row.height, 0});
    EXPECT_EQ(e.tag(), row.tag);
    EnemyVehicle& k = *e.GetComponent<EnemyVehicle>();
    const auto* marker = e.GetComponent<engine::MinimapItem>();
    ASSERT_NE(marker, nullptr);
    EXPECT_GT(marker->color.r, 0.8f) << "enemies show red on the minimap";
    EXPECT_LT(marker->color.g, 0.3f);
    if (row.route) {
        // Asleep it still takes hits: a stray one must not end it and count as a kill.
        game::Hits::ChangeHealth(*row.route, e);
        EXPECT_FALSE(k.IsDead);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(game::PrefKeys::EnemiesCount), 0);
    }
    if (!row.wokenByRange && !k.enabled()) k.SetEnabled(true);  // the level switches the helicopter on
    step();
    // Nothing has entered a range yet, so the kinds woken by range must still be asleep after this
    // step.
    EXPECT_EQ(k.enabled(), !row.wokenByRange);
    robotArrives();
    // The extra 0.25 s lets the first shot appear but ends before a second one would change the
    // count. For the ArmedWalker that is 3.0 + 0.25 = 3.25 s and one Shot.
    runFor(row.firstShot + 0.25);
    EXPECT_TRUE(k.enabled());
    EXPECT_EQ(copies(row.copy), row.copiesPerShot);
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();

    if (!row.route) return;
    for (int i = 0; i < row.killingHit; ++i) game::Hits::ChangeHealth(*row.route, e);
    EXPECT_TRUE(k.IsDead);
    // Exactly 1: the stray hit before waking added nothing, and the death is counted once.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::PrefKeys::EnemiesCount), 1);
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, EnemyTemplateFlow,
    ::testing::Values(
        TemplateRow{"EnemyCar", "EnemyCars", true, 0, "Shot", 1, 0.0, HealthRoute::EnemyCars, 51},
        TemplateRow{"EnemyCar12", "EnemyCars12", true, 0, "Shot", 1, 0.0, HealthRoute::EnemyCars12, 51},
        TemplateRow{"Helicopter", "helicopter", false, 8, "Torpedo", 1, 0.0, HealthRoute::helicopter, 51},
        TemplateRow{"ArmedWalker", "Enemy1", true, 0, "Shot", 1, 3.0, HealthRoute::Enemy1, 51},
        TemplateRow{"Walker", "Enemy2", true, 0, "Shot", 2, 3.0, std::nullopt, 0},
        TemplateRow{"Gangster", "Gangster", false, 0, "Torpedo", 1, 0.3, HealthRoute::Gangster, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTemplates, TheHelicopterFallsAsADarkWreckWithItsRotorStopped) {
    GameObject& heli = place("Helicopter", {0, 8, 0});
    auto& k = *heli.GetComponent<game::carAiNew>();
    k.SetEnabled(true);
    step();
    // In this template child 1 carries the rotor's animation and child 0 the hull's mesh;
    // reordering the children breaks these lookups.
    auto* rotor = heli.transform().GetChild(1)->GetComponent<engine::Animation>();
    ASSERT_NE(rotor, nullptr);
    EXPECT_TRUE(rotor->isPlaying());
    // The same 51 hits as in its table row, sent straight to the component instead of through
    // Hits.
    for (int i = 0; i < 51; ++i) k.ChangeHealth();
    runFor(2.5);
    EXPECT_FALSE(rotor->enabled());
    // Below half of the starting height of 8.
    EXPECT_LT(heli.transform().position().y, 4.0f) << "it fell";
    EXPECT_EQ(heli.transform().GetChild(0)->GetComponent<engine::MeshRenderer>()->material().color,
              engine::Color::black());
    EXPECT_TRUE(heli.activeSelf()) << "the wreck stays";
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

TEST_F(EnemyTemplates, TheGangsterRaisesItsBazookaForThePlayerAndFallsWhenKilled) {
    GameObject& g = place("Gangster", {0, 0, 0});
    step();
    // A missing path gives null here, so a renamed child fails the assertion below instead of
    // crashing the test.
    GameObject* rest =
        g.transform().Find("Upper/Bazooka") ? &g.transform().Find("Upper/Bazooka")->gameObject() : nullptr;
    GameObject* raised = g.transform().Find("Upper/BazookaRaised")
                             ? &g.transform().Find("Upper/BazookaRaised")->gameObject()
                             : nullptr;
    ASSERT_TRUE(rest && raised);
    EXPECT_TRUE(rest->activeSelf());
    EXPECT_FALSE(raised->activeSelf());
    robotArrives();
    runFor(0.5);
    // A static flag, one value for the whole class rather than one for each gangster.
    EXPECT_TRUE(game::gangstermanger::islookat);
    EXPECT_TRUE(raised->activeSelf());
    auto* animator = g.GetComponent<engine::Animator>();
    EXPECT_EQ(animator->currentStateName(), "Aim");
    EXPECT_EQ(copies("Torpedo"), 1);

    for (int i = 0; i < 5; ++i) game::Hits::ChangeHealth(HealthRoute::Gangster, g);
    runFor(0.6);
    EXPECT_EQ(animator->currentStateName(), "Death");
    // The Ref turns empty when the object is destroyed; g must not be used after that. Counted
    // from the killing hits, the death pose is checked at 0.6 s, the hidden object at 1.6 s and
    // its destruction at 2.4 s.
    engine::Ref<GameObject> held(&g);
    runFor(1.0);
    EXPECT_FALSE(held->activeSelf());
    runFor(0.8);
    EXPECT_TRUE(held.empty());
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

TEST_F(EnemyTemplates, TheCrocodilesButtonsPlayItsAttacksAndItsMouthBitesAGangster) {
    // The two start 60 apart, so the attacks played first cannot reach the gangster.
    GameObject& croc = place("Crocodile", {0, 0, -30});
    GameObject& g = place("Gangster", {0, 0, 30});
    step();
    auto& handler = *croc.GetComponent<game::CrocodileHandler>();
    auto* animator = croc.GetComponent<engine::Animator>();
    // The handlers are called directly, as a button press would, and two steps let the animator
    // enter the new state.
    handler.onMattackbtclick();
    step();
    step();
    EXPECT_EQ(animator->currentStateName(), "Bite");
    runFor(0.9);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    handler.onRoundbtclick();
    step();
    step();
    EXPECT_EQ(animator->currentStateName(), "RoundAttack");
    EXPECT_TRUE(handler.particl->activeSelf());

    // Read just before the move, so that the difference is the bite alone.
    const float health = g.GetComponent<game::carAi1>()->EnemyHealth;
    croc.transform().SetPosition({0, 0, 27});  // its mouth reaches the gangster
    runFor(0.1);
    // Exactly 30 less: over these 0.1 s of contact the bite counts once, not once a frame.
    EXPECT_FLOAT_EQ(g.GetComponent<game::carAi1>()->EnemyHealth, health - 30.0f);
    // With the 0.1 s above, this gives the round attack time to end and the animator to return to
    // Idle.
    runFor(1.0);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

}  // namespace
