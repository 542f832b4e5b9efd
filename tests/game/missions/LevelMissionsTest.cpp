/*
 * Runs the three mission controllers and the level layout manager in small hand-built scenes, a
 * step at a time. The fixtures set the level number, create the controller and fill its
 * references, and the first step starts it. Bodies entering the volume, button handlers called by
 * name and counters written by the test then push the mission forward. Those counters live outside
 * the controllers, in statics and PlayerPrefs, and starting level 1 or 2 clears its own, so
 * progress has to be written after the first step. Error lines are counted because a missing
 * reference ends a step with a logged line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/pull_obj.h"
#include "game/core/GameControllerMain.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/missions/Level1Manager.h"
#include "game/missions/Level2Manager.h"
#include "game/missions/Level3Manager.h"
#include "game/missions/LevelManager.h"
#include "game/shared/PrefKeys.h"
#include "game/shared/Tags.h"
#include "platform/animation/Animator.h"
#include "platform/character/HitCounter.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;
using game::GameControllerMain;
using game::LevelSelectionManager;
using game::pull_obj;
namespace keys = game::PrefKeys;

// A mission controller on its trigger volume at the origin, with its marker child, its four
// transform buttons (shown), its panels (hidden) and a door animator (off).
class Mission : public testing_support::GameTest {
  protected:
    // The component is added before its fields are filled, which works because its start waits for
    // the first step. Callers must finish the wiring before they step.
    template <class T>
    T& controller(int level) {
        LevelSelectionManager::levelnumber = level;
        GameObject& volume = make("Mission");
        auto& box = volume.AddComponent<engine::BoxCollider>();
        // The box reaches two units each way from the origin, so a body made there is inside at
        // once.
        box.SetSize({4, 4, 4});
        box.SetIsTrigger(true);
        marker = &make("Marker", &volume.transform());
        T& c = volume.template AddComponent<T>();
        for (int i = 0; i < 4; ++i) c.transformbtn.push_back(&make("Transform" + std::to_string(i)));
        c.ObjectiveText = &hidden("Objective");
        GameObject& door = make("Door");
        c.dooranim = &door.AddComponent<engine::Animator>();
        c.dooranim->SetEnabled(false);
        return c;
    }
    GameObject& hidden(const std::string& name) {
        GameObject& g = make(name);
        g.SetActive(false);
        return g;
    }
    // A body of the tag appearing inside the volume; it enters at the next step.
    GameObject& enter(const std::string& tag) {
        GameObject& b = make("Body " + tag);
        b.SetTag(tag);
        b.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        b.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        step();
        return b;
    }
    static bool shown(const Ref<GameObject>& g) { return g->activeSelf(); }
    static void expectButtonsHidden(const std::vector<Ref<GameObject>>& buttons) {
        for (const auto& b : buttons) EXPECT_FALSE(b->activeSelf()) << b->name;
    }
    // The volume has done its entry step: objective shown, volume off, marker hidden.
    void expectEntered(const game::LevelMission& c) {
        EXPECT_TRUE(shown(c.ObjectiveText));
        EXPECT_FALSE(c.GetComponent<engine::BoxCollider>()->enabled());
        EXPECT_FALSE(marker->activeSelf());
    }
    GameObject* marker = nullptr;
};

class Level1 : public Mission {
  protected:
    // The level is a parameter so that a test can run this controller under another level's number
    // and see that it judges nothing.
    game::Level1Manager& level1(int level = 1) {
        auto& c = controller<game::Level1Manager>(level);
        // The boxes and both panels start shown because the mission has to hide them; the others
        // start hidden because it has to reveal them.
        c.Footstep = &hidden("Footsteps");
        c.Boxes = &make("Boxes");
        c.textimage = &make("Panel1");
        c.textimage1 = &make("Panel2");
        c.CartransformTrigger = &hidden("CarTrigger");
        c.levelcomplete = &hidden("Complete");
        c.ObjectiveeNewww = &hidden("Passed");
        return c;
    }
};

TEST_F(Level1, StartClearsTheLevelsCountersAndHidesButtonsAndTargets) {
    // Leftovers of an earlier play. If the start kept them, nine hits would already pass the
    // shooting test and five boxes would win the level.
    engine::HitCounter::count = 9;
    PlayerPrefs::SetInt(keys::Enemiesbox, 5);
    PlayerPrefs::SetInt(keys::EnemiesPlane, 7);
    auto& c = level1();
    step();
    expectButtonsHidden(c.transformbtn);
    EXPECT_EQ(engine::HitCounter::count, 0);
    EXPECT_FALSE(shown(c.Boxes));
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Enemiesbox), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::EnemiesPlane), 0);
    EXPECT_FALSE(shown(c.levelcomplete));
    EXPECT_TRUE(errorLines().empty());
}

// The whole mission in order: the volume, the panels, the shooting test on the fifth hit, and the win
// on a target count that jumps from 4 to 6.
TEST_F(Level1, TheMissionRunsThroughItsStepsInOrderEachOnce) {
    auto& c = level1();
    step();
    // The enemy goes first: the player's entry switches the volume off, and after that a wrong
    // entry could not be noticed.
    enter(game::Tags::Enemy);
    EXPECT_FALSE(shown(c.ObjectiveText)) << "only the player opens the mission";
    enter(game::Tags::Player);
    EXPECT_TRUE(shown(c.Footstep));
    expectEntered(c);

    c.CallMethod("okbtn");
    EXPECT_FALSE(shown(c.textimage));
    EXPECT_TRUE(c.dooranim->enabled());
    EXPECT_TRUE(shown(c.textimage1));
    c.CallMethod("okbtn1");
    EXPECT_FALSE(shown(c.textimage1));

    engine::HitCounter::count = 4;
    step();
    EXPECT_FALSE(shown(c.CartransformTrigger));
    engine::HitCounter::count = 5;
    step();
    EXPECT_TRUE(shown(c.ObjectiveeNewww));
    EXPECT_TRUE(shown(c.CartransformTrigger));
    // Hidden by hand, so that a second pass, with the count now at 7, would show as the panel
    // coming back.
    c.ObjectiveeNewww->SetActive(false);
    engine::HitCounter::count = 7;
    step();
    EXPECT_FALSE(shown(c.ObjectiveeNewww)) << "the shooting test passes once";

    PlayerPrefs::SetInt(keys::Enemiesbox, 4);
    step();
    EXPECT_FALSE(shown(c.levelcomplete));
    // Jumping over 5 must still win, so the goal is a threshold and not an exact match.
    PlayerPrefs::SetInt(keys::Enemiesbox, 6);  // two targets in one frame
    step();
    EXPECT_TRUE(shown(c.levelcomplete));
    EXPECT_EQ(PlayerPrefs::GetInt(keys::LevelRequested), 1);
    c.levelcomplete->SetActive(false);
    PlayerPrefs::SetInt(keys::Enemiesbox, 7);
    step();
    EXPECT_FALSE(shown(c.levelcomplete)) << "the level is won once";
    EXPECT_EQ(PlayerPrefs::GetInt(keys::LevelRequested), 1);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(Level1, AWinRaisesLevelRequestedOnlyFromBelowAndNothingIsJudgedOnOtherLevels) {
    // The stored value becomes 1 only from below: 0 rises to 1, while 1 and 4 stand. The last row
    // runs the controller under level 3, where the same five hits and five boxes change nothing.
    struct Case {
        int level, stored, expected;
        bool won;
    } cases[] = {{1, 0, 1, true}, {1, 1, 1, true}, {1, 4, 4, true}, {3, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", stored " + std::to_string(c.stored));
        // The old engine is released before the next one starts, so each row gets a fresh scene.
        engine_.reset();
        engine_ = testing_support::startEngine();
        PlayerPrefs::SetInt(keys::LevelRequested, c.stored);
        auto& m = level1(c.level);
        step();
        // Written after the first step, because starting the controller sets both counts to zero.
        engine::HitCounter::count = 5;
        PlayerPrefs::SetInt(keys::Enemiesbox, 5);
        step();
        EXPECT_EQ(shown(m.levelcomplete), c.won);
        EXPECT_EQ(shown(m.CartransformTrigger), c.won);
        EXPECT_EQ(PlayerPrefs::GetInt(keys::LevelRequested), c.expected);
    }
}

// A missing panel stops the win step after "LevelRequested" has moved; the once flag is spent.
TEST_F(Level1, AMissingCompletePanelEndsTheWinAfterTheUnlockWithOneErrorLine) {
    auto& c = level1();
    c.levelcomplete = nullptr;
    step();
    PlayerPrefs::SetInt(keys::Enemiesbox, 5);
    step();
    // The goal is still met on this second step, but with the flag already down the win is not
    // tried again and the log keeps its single line.
    step();
    EXPECT_EQ(PlayerPrefs::GetInt(keys::LevelRequested), 1);
    EXPECT_FALSE(c.inonce);
    EXPECT_EQ(errorLines().size(), 1u);
}

class Level2 : public Mission {
  protected:
    // Only the two panels that the OK handlers close start shown; the triggers and result panels
    // wait for their step.
    game::Level2Manager& level2() {
        auto& c = controller<game::Level2Manager>(2);
        c.textimage = &make("Panel1");
        c.textimage1 = &make("Panel2");
        c.levelcomplete = &hidden("Complete");
        c.transformtrigger = &hidden("TornadoTrigger");
        c.RobotTrigger = &hidden("RobotTrigger");
        c.ObjectiveeNeewww = &hidden("Destroyed");
        return c;
    }
};

TEST_F(Level2, TheMissionRunsThroughItsStepsInOrderEachOnce) {
    auto& c = level2();
    step();
    expectButtonsHidden(c.transformbtn);
    enter(game::Tags::Player);
    expectEntered(c);
    c.CallMethod("okbtn");
    EXPECT_FALSE(shown(c.textimage));
    EXPECT_TRUE(c.dooranim->enabled());
    EXPECT_TRUE(shown(c.transformtrigger));
    c.CallMethod("okbtn1");
    EXPECT_FALSE(shown(c.textimage1));

    // Each count needs its own three: 2 pillars with 5 boxes make seven in all and still do not
    // finish the step. The unfinished rows come first because the step runs once and its result
    // stays.
    struct Tornado {
        int pillars, boxes;
        bool done;
    } tornado[] = {{3, 2, false}, {2, 5, false}, {3, 3, true}};
    for (const Tornado& t : tornado) {
        pull_obj::count = t.pillars;
        pull_obj::countbox = t.boxes;
        step();
        EXPECT_EQ(shown(c.RobotTrigger), t.done) << t.pillars << " pillars, " << t.boxes << " boxes";
        EXPECT_EQ(shown(c.ObjectiveeNeewww), t.done);
    }
    // With the trigger put away and the pillar count moved on to 4, only a repeated step could
    // show it again.
    c.RobotTrigger->SetActive(false);
    pull_obj::count = 4;
    step();
    EXPECT_FALSE(shown(c.RobotTrigger)) << "the tornado step runs once";

    // Six is one short of the seven planes needed; the 8 that follows passes over seven and still
    // wins.
    PlayerPrefs::SetInt(keys::EnemiesPlane, 6);
    step();
    EXPECT_FALSE(shown(c.levelcomplete));
    PlayerPrefs::SetInt(keys::EnemiesPlane, 8);  // two planes in one frame
    step();
    EXPECT_TRUE(shown(c.levelcomplete));
    EXPECT_EQ(PlayerPrefs::GetInt(keys::LevelRequested), 1) << "raised by one from 0";
    c.levelcomplete->SetActive(false);
    PlayerPrefs::SetInt(keys::EnemiesPlane, 9);
    step();
    EXPECT_FALSE(shown(c.levelcomplete)) << "the level is won once";
    EXPECT_TRUE(errorLines().empty());
}

// Played again after a win in the same run, level 2 starts from nothing: neither a first-frame win
// nor a tornado step short of its three pillars and three boxes.
TEST_F(Level2, AReplayStartsEveryCountOver) {
    // 7 just meets the plane goal and 9 is past it, so a leftover of either size would win at once
    // if the start did not clear it.
    for (int planesLeft : {7, 9}) {
        SCOPED_TRACE(std::to_string(planesLeft) + " planes left from the last play");
        engine_.reset();
        engine_ = testing_support::startEngine();
        PlayerPrefs::SetInt(keys::LevelRequested, 2);
        PlayerPrefs::SetInt(keys::EnemiesPlane, planesLeft);
        // These counts are static and do not belong to the scene, which is how one play could leak
        // into the next.
        pull_obj::count = 3;
        pull_obj::countbox = 3;
        auto& c = level2();
        // Running a full second also catches a win that comes a few frames late.
        runFor(1);
        EXPECT_EQ(pull_obj::count, 0);
        EXPECT_EQ(pull_obj::countbox, 0);
        EXPECT_EQ(PlayerPrefs::GetInt(keys::EnemiesPlane), 0);
        EXPECT_FALSE(shown(c.levelcomplete));
        EXPECT_FALSE(shown(c.RobotTrigger));
        pull_obj::count = 3;
        step();
        EXPECT_FALSE(shown(c.RobotTrigger)) << "the boxes count again too";
        pull_obj::countbox = 3;
        step();
        EXPECT_TRUE(shown(c.RobotTrigger));
        // The replay can be won again, but LevelRequested is already 2 and must not move.
        PlayerPrefs::SetInt(keys::EnemiesPlane, 7);
        step();
        EXPECT_TRUE(shown(c.levelcomplete));
        EXPECT_EQ(PlayerPrefs::GetInt(keys::LevelRequested), 2);
    }
}

TEST_F(Level2, NothingIsJudgedOnAnotherLevel) {
    auto& c = level2();
    // Changed after level2() has set it to 2 but before the controller starts, so the whole run
    // happens under the other level.
    LevelSelectionManager::levelnumber = 1;
    step();
    pull_obj::count = 3;
    pull_obj::countbox = 3;
    PlayerPrefs::SetInt(keys::EnemiesPlane, 7);
    runFor(0.5);
    EXPECT_FALSE(shown(c.RobotTrigger));
    EXPECT_FALSE(shown(c.levelcomplete));
}

class Level3 : public Mission {};

// Level 3 opens in two stages: entering shows the objective, then OK hides it again and brings on
// the footsteps, the door and the teleport.
TEST_F(Level3, TheVolumeAndTheOkButtonLeadToTheTeleport) {
    auto& c = controller<game::Level3Manager>(3);
    c.Footstep = &hidden("Footsteps");
    c.TelePortTrigger = &hidden("Teleport");
    step();
    expectButtonsHidden(c.transformbtn);
    enter(game::Tags::Player);
    expectEntered(c);
    EXPECT_FALSE(shown(c.Footstep)) << "the footsteps wait for the OK button";
    c.CallMethod("okbtn1");
    EXPECT_TRUE(shown(c.Footstep));
    EXPECT_TRUE(c.dooranim->enabled());
    EXPECT_TRUE(shown(c.TelePortTrigger));
    EXPECT_FALSE(shown(c.ObjectiveText));
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(Level3, AControllerWithFewerThanFourButtonsStopsItsStartWithOneErrorLine) {
    auto& c = controller<game::Level3Manager>(3);
    // Three buttons are left, at indexes 0 to 2. The start hides them in order and stops when it
    // reaches index 3.
    c.transformbtn.pop_back();
    step();
    EXPECT_FALSE(c.transformbtn[2]->activeSelf()) << "the buttons before the gap are hidden";
    EXPECT_EQ(errorLines().size(), 1u);
}

// The layout of each level: its layout object, the player's start point and the kill target.
class Layout : public testing_support::GameTest {
  protected:
    // A smaller layout count lets a test ask for a level that has no layout.
    game::LevelManager& manager(int level, int layouts = 10) {
        LevelSelectionManager::levelnumber = level;
        auto& m = make("LevelManager").AddComponent<game::LevelManager>();
        for (int i = 0; i < layouts; ++i) {
            GameObject& layout = make("Layout" + std::to_string(i + 1));
            layout.SetActive(false);
            m.levels.push_back(&layout);
        }
        for (int i = 0; i < 3; ++i) {
            GameObject& point = make("Start" + std::to_string(i));
            // The points lie at x 10, 20 and 30 with yaw 30, 60 and 90, so both position and
            // heading tell which one was used.
            point.transform().SetPosition({10.0f * static_cast<float>(i + 1), 0, 5});
            point.transform().SetEulerAngles({0, 30.0f * static_cast<float>(i + 1), 0});
            m.Playerposobj.push_back(&point);
        }
        player = &make("Player");
        // This matches none of the start points, so a player still standing here was not moved.
        player->transform().SetPosition({-3, 1, -3});
        m.Player = player;
        return m;
    }
    GameObject* player = nullptr;
};

TEST_F(Layout, EachLevelShowsItsLayoutPlacesThePlayerAndSetsItsTarget) {
    // From level 4 the start points go in pairs: levels 4 and 5 use point 0, 6 and 7 point 1, 8
    // and 9 point 2, and level 10 returns to point 0.
    struct Case {
        int level;
        int start;   // -1: the scene's placement stands
        int target;  // for levels 1 and 2, the value left from before
    } cases[] = {{1, -1, 42}, {2, -1, 42}, {3, -1, 3}, {4, 0, 5}, {5, 0, 6},
                 {6, 1, 8},   {7, 1, 6},   {8, 2, 6},  {9, 2, 6}, {10, 0, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        engine_.reset();
        engine_ = testing_support::startEngine();
        // No level in the table sets 42 itself, so finding it after levels 1 and 2 proves that the
        // manager left the target alone.
        GameControllerMain::TotalEnemies = 42;
        auto& m = manager(c.level);
        step();
        // Levels count from 1 and the list from 0: level 4 shows index 3, and the other nine
        // layouts stay hidden.
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(m.levels[i]->activeSelf(), i == c.level - 1) << "layout " << i + 1;
        const engine::Vector3 at = player->transform().position();
        if (c.start < 0) {
            EXPECT_EQ(at, engine::Vector3(-3, 1, -3));
        } else {
            const engine::Transform& point = m.Playerposobj[c.start]->transform();
            EXPECT_EQ(at, point.position());
            EXPECT_NEAR(player->transform().eulerAngles().y, point.eulerAngles().y, 1e-3);
        }
        EXPECT_EQ(GameControllerMain::TotalEnemies, c.target);
        EXPECT_EQ(lineCount("level num is" + std::to_string(c.level)), 1);
        EXPECT_TRUE(errorLines().empty());
    }
}

// A level without a layout stops before the player moves; the target of an earlier level is not
// left to judge it, so the level outcome controller sees no target at all.
TEST_F(Layout, AShortLayoutListStopsBeforeThePlayerMovesAndLeavesNoTarget) {
    // A target left by an earlier level. It has to be cleared before the layout lookup fails,
    // since nothing after that point runs.
    GameControllerMain::TotalEnemies = 6;
    // Level 7 needs index 6, but five layouts end at index 4.
    manager(7, 5);
    step();
    EXPECT_EQ(player->transform().position(), engine::Vector3(-3, 1, -3));
    EXPECT_EQ(GameControllerMain::TotalEnemies, 0);
    EXPECT_EQ(errorLines().size(), 1u);
    // The level line is logged before the lookup, so it appears even when the start is cut short.
    EXPECT_EQ(lineCount("level num is7"), 1);
}

}  // namespace
