/*
 * Checks the level's boundary and the score keeping, each on a small scene built in code. A
 * trigger volume that meets one of the player's bodies calls the outcome controller, which shows
 * the lose panel and stops time, while a separate warning measures the distance to the nearest
 * wall and fades in a rim. The score tests pass kills and totals through PlayerPrefs keys and read
 * the result from a text label. Components take effect once frames run, so most tests build first,
 * then step, then check.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/ads/AdsManager.h"
#include "game/core/BoundaryTrigger.h"
#include "game/core/BoundaryWarning.h"
#include "game/core/GameControllerMain.h"
#include "game/core/GameManager.h"
#include "game/core/PointsManager.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/shared/PrefKeys.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Time;
using game::GameControllerMain;
namespace keys = game::PrefKeys;

class Boundary : public testing_support::GameTest {
  protected:
    Boundary() {
        game::LevelSelectionManager::levelnumber = 1;  // judged elsewhere: only the volume can lose it
    }

    // The outcome controller with the panels the loss uses, and a trigger volume feeding it.
    void build() {
        // The trigger at the end of this function is given this controller, so the controller has
        // to exist first.
        controller = &make("GameController").AddComponent<GameControllerMain>();
        lost = &make("Lost");
        lost->SetActive(false);
        controller->LevelLoseGUI = lost;
        auto& music = make("Music").AddComponent<engine::AudioSource>();
        music.playOnAwake = false;
        controller->BGMusic = music;
        // The fixture keeps ownership of the clip; the controller gets a plain pointer to it.
        controller->levelFailCLip = clip.get();
        GameObject& volume = make("Boundary");
        volume.transform().SetPosition({0, 0, 0});
        auto& box = volume.AddComponent<engine::BoxCollider>();
        // Centred on the origin, the box spans 0.5 m up and down. A dropped sphere of radius 0.5
        // starts at height 3, so its underside falls from 2.5 to 0.5, 2 m, before it touches.
        box.SetSize({4, 1, 4});
        box.SetIsTrigger(true);
        volume.AddComponent<game::BoundaryTrigger>().gamecontroller = controller;
    }
    // A body of that tag falling into the volume.
    void drop(const std::string& tag) {
        GameObject& body = make("Body");
        body.SetTag(tag);
        body.transform().SetPosition({0, 3, 0});
        body.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        // The body is left non-kinematic so that gravity carries it into the volume, and the entry
        // comes from the physics step.
        body.AddComponent<engine::Rigidbody>();
    }

    std::unique_ptr<engine::AudioClip> clip = std::make_unique<engine::AudioClip>("lose");
    GameControllerMain* controller = nullptr;
    GameObject* lost = nullptr;
};

TEST_F(Boundary, ThePlayerOrTheTornadoEnteringLosesAtOnceWithoutTheGameOverFlag) {
    struct Case {
        const char* tag;
        bool loses;
    };
    // PlayerCar is there to show that the whole tag is compared: a tag that merely begins with
    // Player does not lose.
    for (Case c :
         {Case{"Player", true}, Case{"Tornado", true}, Case{"Enemy", false}, Case{"PlayerCar", false}}) {
        SCOPED_TRACE(c.tag);
        // A loss leaves its panel showing and time stopped, so each case gets a new engine and
        // scene. The old engine is destroyed before the new one starts, and the pointers into it
        // are stale until build() sets them again.
        engine_.reset();
        engine_ = testing_support::startEngine();
        build();
        drop(c.tag);
        // Waits for the panel for at most 100 frames, so a case that does not lose still ends.
        for (int i = 0; i < 100 && !lost->activeSelf(); ++i) step();
        EXPECT_EQ(lost->activeSelf(), c.loses);
        EXPECT_EQ(Time::timeScale(), c.loses ? 0.0f : 1.0f);
        EXPECT_FALSE(GameControllerMain::IsGameOver);
        EXPECT_TRUE(errorLines().empty());
    }
}

TEST_F(Boundary, AnEmptyControllerReferenceGivesOneErrorLine) {
    GameObject& volume = make("Boundary");
    auto& box = volume.AddComponent<engine::BoxCollider>();
    box.SetSize({4, 1, 4});
    box.SetIsTrigger(true);
    // The volume's gamecontroller is left empty on purpose. The body enters once, and so one error
    // line is expected over the whole two seconds.
    volume.AddComponent<game::BoundaryTrigger>();
    drop("Player");
    runFor(2);
    EXPECT_EQ(errorLines().size(), 1u);
}

// The lose panel tells a loss at the edge from any other.
TEST_F(Boundary, ALossAtTheEdgeSaysWhyOnTheLosePanel) {
    build();
    auto& line = make("Reason").AddComponent<engine::Text>();
    line.text = "Try again!";
    auto* trigger = engine::GameObject::Find("Boundary")->GetComponent<game::BoundaryTrigger>();
    trigger->loseReason = &line;
    // No frame has run yet, so the controller's Start comes after this call and sets the time
    // scale to 1, which the bodies dropped below need in order to fall.
    controller->LevelLose();  // lost some other way: the panel keeps its line
    EXPECT_EQ(line.text, "Try again!");
    drop("Enemy");
    runFor(2);
    EXPECT_EQ(line.text, "Try again!") << "only the player's bodies count";
    drop("Player");
    // The loop watches the text and not the panel, because the panel is already showing from the
    // first loss.
    for (int i = 0; i < 100 && line.text == "Try again!"; ++i) step();
    EXPECT_EQ(line.text, trigger->reasonLine);
    EXPECT_TRUE(lost->activeSelf());
    EXPECT_TRUE(errorLines().empty());
}

// Four walls 100 m from the centre; the warning starts 60 m from the nearest one.
class BoundaryWarningTest : public testing_support::GameTest {
  protected:
    BoundaryWarningTest() {
        GameObject& boundary = make("Boundary");
        struct Wall {
            const char* name;
            engine::Vector3 at, size;
        };
        // The walls are centred 100 m out but are 2 m thick, so their inner faces lie at 99. That
        // is why the centre measures 99, and why z = 38 is 99 - 38 = 61 m from the north wall.
        for (const Wall& w :
             {Wall{"North", {0, 50, 100}, {200, 100, 2}}, Wall{"South", {0, 50, -100}, {200, 100, 2}},
              Wall{"East", {100, 50, 0}, {2, 100, 200}}, Wall{"West", {-100, 50, 0}, {2, 100, 200}}}) {
            GameObject& wall = make(w.name, &boundary.transform());
            wall.transform().SetPosition(w.at);
            auto& box = wall.AddComponent<engine::BoxCollider>();
            box.SetSize(w.size);
            box.SetIsTrigger(true);
            wall.AddComponent<game::BoundaryTrigger>();
        }
        GameObject& rimObject = make("Rim");
        rim = &rimObject.AddComponent<engine::CanvasGroup>();
        text = &make("Warning");
        warning = &boundary.AddComponent<game::BoundaryWarning>();
        warning->rim = rim;
        warning->warningText = text;
        player = &make("Jet");
        player->SetTag("Player");
    }
    game::BoundaryWarning* warning = nullptr;
    engine::CanvasGroup* rim = nullptr;
    GameObject* text = nullptr;
    GameObject* player = nullptr;
};

TEST_F(BoundaryWarningTest, TheRimAndTheLineShowNearTheEdgeAndDeepenAsItComesCloser) {
    struct Case {
        const char* where;
        engine::Vector3 at;
        float distance;
        bool warns;
    };
    // The order matters: the 40 m case comes before the 10 m case so that there is a weaker alpha
    // to compare with. The walls reach up to 100, so a body at height 125 over the west wall is 25
    // m from it. The last case checks that the warning goes away again.
    const Case cases[] = {
        {"the centre", {0, 10, 0}, 99, false},
        {"61 m from the north wall", {0, 10, 38}, 61, false},
        {"40 m from the east wall", {59, 10, 0}, 40, true},
        {"10 m from the north wall", {0, 10, 89}, 10, true},
        {"flying high, 25 m above the west wall", {-100, 125, 0}, 25, true},
        {"back in the middle", {0, 10, 0}, 99, false},
    };
    float lastAlpha = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        player->transform().SetPosition(c.at);
        step();
        EXPECT_NEAR(warning->nearestDistance(), c.distance, 1e-3f);
        EXPECT_EQ(warning->isWarning(), c.warns);
        EXPECT_EQ(text->activeSelf(), c.warns);
        EXPECT_EQ(rim->gameObject().activeSelf(), c.warns);
        // The distance is the literal from the table and not a measured value, so comparing it
        // exactly is sound.
        if (c.warns && c.distance == 10) {
            EXPECT_GT(rim->alpha, lastAlpha) << "closer reads stronger";
        }
        if (c.warns) lastAlpha = rim->alpha;
    }
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(BoundaryWarningTest, OnlyThePlayersActiveBodiesCountAndTheWarningIsOptional) {
    player->transform().SetPosition({0, 10, 95});
    player->SetTag("Enemy");
    step();
    EXPECT_FALSE(warning->isWarning()) << "an enemy near the edge is no concern";
    // A negative distance stands for having no player body to measure; here the sole body near a
    // wall carries the Enemy tag.
    EXPECT_LT(warning->nearestDistance(), 0.0f);
    GameObject& tornado = make("Tornado");
    tornado.SetTag("Tornado");
    // At x = -95 the tornado is 4 m from the west wall's inner face, well within the warning
    // distance.
    tornado.transform().SetPosition({-95, 1, 0});
    step();
    EXPECT_TRUE(warning->isWarning()) << "the tornado form is the player too";
    tornado.SetActive(false);
    step();
    EXPECT_FALSE(warning->isWarning()) << "a form put away is not where the player is";
    warning->rim = nullptr;
    warning->warningText = nullptr;
    tornado.SetActive(true);
    step();
    EXPECT_TRUE(warning->isWarning());
    EXPECT_TRUE(errorLines().empty()) << "without a rim or a line it only measures";
}

class SubmarineScore : public testing_support::GameTest {
  protected:
    SubmarineScore() {
        GameObject& button = make("ScoreLabel");
        label = &button.AddComponent<engine::Text>();
        // The manager shares its object with the label, and its score and button texts appear
        // there.
        manager = &button.AddComponent<game::GameManager>();
        // The panel starts active, so finding it hidden after the first frame proves that Start
        // hid it.
        upgrades = &make("Upgrades");
        manager->upgradesMenu = upgrades;
    }
    engine::Text* label = nullptr;
    game::GameManager* manager = nullptr;
    GameObject* upgrades = nullptr;
};

TEST_F(SubmarineScore, StartClearsTheRunAndEachTargetDeathCountsOnePoint) {
    // A count left over from an earlier run, which Start must clear.
    PlayerPrefs::SetInt(keys::GamePoints, 9);
    step();
    EXPECT_EQ(PlayerPrefs::GetInt(keys::GamePoints), 0);
    EXPECT_EQ(label->text, "Points : 0");
    EXPECT_FALSE(upgrades->activeSelf());
    EXPECT_FALSE(manager->isGamePaused);
    for (int kill = 1; kill <= 2; ++kill) {
        // The flag works as a one-shot message: whoever sees a kill sets it to 1, and the manager
        // adds a point and writes 0 back within the frame.
        PlayerPrefs::SetInt(keys::enemydie, 1);
        step();
        step();  // the flag was cleared: no second count
        EXPECT_EQ(manager->score, kill);
        EXPECT_EQ(label->text, "Points : " + std::to_string(kill));
        EXPECT_EQ(PlayerPrefs::GetInt(keys::GamePoints), kill);
        EXPECT_EQ(PlayerPrefs::GetInt(keys::enemydie), 0);
    }
}

TEST_F(SubmarineScore, SwitchGameStateTogglesTimeAndTheButtonText) {
    step();
    // No frame runs between these calls and the checks, so the text seen is what the call itself
    // wrote over the score.
    manager->SwitchGameState();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(manager->isGamePaused);
    EXPECT_EQ(label->text, "Resume");
    manager->SwitchGameState();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(manager->isGamePaused);
    EXPECT_EQ(label->text, "Pause");
}

TEST_F(SubmarineScore, UpgradesPanelStopsTimeAndAddPointsGrowsTheTotal) {
    step();
    manager->OpenUpgradesMenu();
    EXPECT_TRUE(upgrades->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    manager->CloseUpgradesMenu();
    EXPECT_FALSE(upgrades->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The lasting total has its own key, apart from the run's GamePoints: 5 stored plus 7 added
    // gives 12. The call goes by method name, so its true result shows that the name was found.
    PlayerPrefs::SetInt(keys::Points, 5);
    EXPECT_TRUE(manager->CallMethod("AddPoints", engine::MessageArg(7)));
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Points), 12);
}

TEST_F(SubmarineScore, ThePointsLabelShowsTheStoredTotal) {
    PlayerPrefs::SetInt(keys::Points, 42);
    GameObject& total = make("Total");
    auto& text = total.AddComponent<engine::Text>();
    total.AddComponent<game::PointsManager>();
    step();
    EXPECT_EQ(text.text, "Points : 42");
}

}  // namespace
