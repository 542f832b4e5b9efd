/*
 * Lets a tornado catch enemies of several kinds and checks what happens over the following
 * seconds. The fixture makes one shared button and dresses each enemy with a trigger box and a
 * pullobject; tornado() then places a tagged sphere on the enemy and steps once so that the two
 * meet. From that moment the tests let time pass and read the stored kill count, the button and
 * the enemy's own components. The enemies are made and stepped before the tornado arrives, so a
 * catch acts on behaviours that are already running.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/combat/SpawnProjectilesScript1.h"
#include "game/combat/SpawnProjectilesScript2.h"
#include "game/enemies/carAi.h"
#include "game/enemies/carAi1.h"
#include "game/enemies/carAi3.h"
#include "game/enemies/carAi4.h"
#include "game/enemies/carAiNw.h"
#include "game/enemies/pullobject.h"
#include "game/shared/PrefKeys.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/game/enemies/EnemyKit.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::EnemyVehicle;
using testing_support::EnemyTest;

// The count comes from the stored preferences, so it adds up over all the enemies of a test.
int kills() { return engine::PlayerPrefs::GetInt(game::PrefKeys::EnemiesCount); }

// Enemies that the tornado can catch, and the transform button they hold.
class TornadoCatch : public EnemyTest {
  public:
    TornadoCatch() {
        button = &make("TransformButton");
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>();
    }
    // The box is a trigger, so the tornado can enter it without being pushed back. Enemies made
    // here share the one button, which lets one enemy's removal free it while another is still
    // caught.
    GameObject& caught(const std::string& tag, Vector3 at) {
        GameObject& e = enemy("Enemy " + tag, tag);
        e.transform().SetPosition(at);
        auto& volume = e.AddComponent<engine::BoxCollider>();
        volume.SetSize({4, 4, 4});
        volume.SetIsTrigger(true);
        e.AddComponent<game::pullobject>().transformbtn = button;
        return e;
    }
    // The tornado reaching the point: it enters at the next step.
    GameObject& tornado(Vector3 at) {
        GameObject& t = make("Tornado");
        t.SetTag("Tornado");
        t.transform().SetPosition(at);
        t.AddComponent<engine::SphereCollider>();
        // With gravity on, the tornado would drop away from the enemy during waits of ten seconds
        // and more.
        t.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        step();
        return t;
    }
    bool buttonUsable() const {
        return button->GetComponent<engine::Image>()->enabled() &&
               button->GetComponent<engine::Button>()->enabled();
    }
    static bool markerGone(const GameObject& e) {
        const auto* marker = e.GetComponent<engine::MinimapItem>();
        return marker->size == 0.0f && marker->offScreenSize == 0.0f;
    }

    GameObject* button = nullptr;
};

// A test parameter is a value and cannot carry a type, so each row holds pointers to the two
// templates below, instantiated for its behaviour and its launcher.
struct CatchRow {
    const char* tag;
    EnemyVehicle& (*add)(EnemyTest&, GameObject&);
    bool (*launcherOn)(const GameObject&);  // the launcher the kind fires
    // When false, the enemy is still removed, but no kill is stored and its behaviour, animator
    // and launcher stay on until then.
    bool counts;
};

template <class Kind>
EnemyVehicle& awake(EnemyTest& test, GameObject& e) {
    return test.kind<Kind>(e);
}
template <class Launcher>
bool launcherOn(const GameObject& e) {
    return e.GetComponent<Launcher>()->enabled();
}

class TornadoCatchByTag : public TornadoCatch, public ::testing::WithParamInterface<CatchRow> {};

// Counted from the catch, the checks fall at 9.9 s, 10.1 s and 11.1 s, on either side of the stop
// at 10 s and past the removal at 11 s.
TEST_P(TornadoCatchByTag, TenSecondsInTheTornadoStopTheEnemyAndOneMoreRemovesIt) {
    const CatchRow& row = GetParam();
    GameObject& e = caught(row.tag, {0, 0, 0});
    EnemyVehicle& k = row.add(*this, e);
    robot->transform().SetPosition({0, 0, 8});  // near: it stands and shoots
    step();
    tornado({0, 0, 0});
    EXPECT_EQ(lineCount("yes mein "), 1);
    EXPECT_FALSE(buttonUsable());

    runFor(9.9);
    EXPECT_EQ(kills(), 0);
    EXPECT_TRUE(k.enabled());
    runFor(0.2);
    EXPECT_EQ(kills(), row.counts ? 1 : 0);
    EXPECT_EQ(k.enabled(), !row.counts);
    EXPECT_EQ(e.GetComponent<engine::Animator>()->enabled(), !row.counts);
    EXPECT_EQ(row.launcherOn(e), !row.counts);
    EXPECT_TRUE(markerGone(e));
    EXPECT_FALSE(buttonUsable());

    // The reference turns empty when the object is destroyed, so the removal can be checked
    // without touching the dead object.
    engine::Ref<GameObject> held(&e);
    runFor(1.0);
    EXPECT_TRUE(held.empty());
    EXPECT_TRUE(buttonUsable());
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

INSTANTIATE_TEST_SUITE_P(
    Tags, TornadoCatchByTag,
    ::testing::Values(
        CatchRow{"Enemy1", &awake<game::carAi3>, &launcherOn<game::SpawnProjectilesScript1>, true},
        CatchRow{"Enemy2", &awake<game::carAi4>, &launcherOn<game::SpawnProjectilesScript2>, true},
        CatchRow{"EnemyCars", &awake<game::carAi>, &launcherOn<game::SpawnProjectilesScript1>, true},
        CatchRow{"EnemyCars12", &awake<game::carAiNw>, &launcherOn<game::SpawnProjectilesScript1>, true},
        CatchRow{"Gangster", &awake<game::carAi1>, &launcherOn<game::SpawnProjectilesScript1>, false},
        CatchRow{"helicopter", &awake<game::carAi1>, &launcherOn<game::SpawnProjectilesScript1>, false}),
    [](const auto& info) { return std::string(info.param.tag); });

// The first catch is at 0 s, the repeat at about 3 s and the second enemy's catch at about 5 s. At
// about 11 s the first is gone; by about 16 s the second has had its own ten seconds.
TEST_F(TornadoCatch, TheFirstEnemysRemovalFreesTheButtonWhileTheSecondIsStillCaught) {
    GameObject& first = caught("EnemyCars", {0, 0, 0});
    kind<game::carAi>(first).Speed = 0.0f;  // held where the tornado comes
    GameObject& second = caught("EnemyCars", {100, 0, 0});
    kind<game::carAi>(second).Speed = 0.0f;
    step();
    GameObject& storm = tornado({0, 0, 0});
    runFor(3.0);
    // Moving far off ends the contact, so coming back counts as a new entry.
    storm.transform().SetPosition({0, 0, 300});
    step();
    storm.transform().SetPosition({0, 0, 0});
    step();
    EXPECT_EQ(lineCount("yes mein "), 2) << "the tornado reached the first twice";
    runFor(2.0);
    tornado({100, 0, 0});

    runFor(6.0);  // the first has had its 11 s
    EXPECT_EQ(kills(), 1) << "the first counts once though the tornado reached it twice";
    EXPECT_TRUE(buttonUsable()) << "although the second is still in the tornado";
    runFor(5.2);
    EXPECT_EQ(kills(), 2);
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

// No behaviour is added here. The kill is still stored, but one error is logged and the marker,
// the enemy and the blocked button stay as they were.
TEST_F(TornadoCatch, AnEnemyWithoutItsBehaviourCountsButStaysAndKeepsTheButton) {
    GameObject& e = caught("Enemy1", {0, 0, 0});
    step();
    tornado({0, 0, 0});
    engine::Ref<GameObject> held(&e);
    // This runs past the 11 s at which a complete enemy would be gone.
    runFor(11.5);
    EXPECT_EQ(kills(), 1);
    EXPECT_EQ(errorLines().size(), 1u);
    EXPECT_FALSE(markerGone(e));
    EXPECT_TRUE(held);
    EXPECT_FALSE(buttonUsable());
}

}  // namespace
